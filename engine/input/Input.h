#pragma once
// Input: the static face of the active scene's InputService, for gameplay code.
//
//   if (Input::GetMouseButtonDown(0)) Tap(Input::mousePosition());
//   float h = Input::GetAxis("Horizontal");
//
// Without an active scene every query reads as "nothing pressed" and injections are dropped.
#include <cstdint>
#include <string_view>

#include "engine/input/IPointerOverUI.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

union SDL_Event;

namespace engine {

class InputService;

class Input {
public:
    // The primary pointer: button 0 is the left mouse button or the first touch; 1 and 2 are the
    // right and middle mouse buttons.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom-left; z is 0.
    static Vec3 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    // "Horizontal" and "Vertical": smoothed, and raw (-1, 0 or 1).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Whether the pointer (kMousePointerId, or a touch's finger id) is over a UI element.
    static bool IsPointerOverUI(int pointerId = kMousePointerId);

    // Feeds, applied at the start of the next frame.
    static void HandleSdlEvent(const SDL_Event& event);
    static void InjectPointerDown(Vec2 position);
    static void InjectPointerMove(Vec2 position);
    static void InjectPointerUp(Vec2 position);
    static void InjectTouchDown(std::int64_t deviceFinger, Vec2 position);
    static void InjectTouchMove(std::int64_t deviceFinger, Vec2 position);
    static void InjectTouchUp(std::int64_t deviceFinger, Vec2 position);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);

    // The active scene's service, made on first use; null without an active scene.
    static InputService* Service();
};

}  // namespace engine
