#pragma once
// EventSystem: the scene's UI service. It knows the root canvases, draws them over the world
// (one overlay, canvases in increasing sorting order, then in the order they were enabled),
// and routes the pointer to them once a frame, after the physics steps and before Update, where
// per-frame work goes: a click that loads a level never lands between a frame's input and its
// steps.
//
// - The element under a pointer is the topmost graphic that is a raycast target (enabled, on an
//   active object, not under a CanvasGroup that lets raycasts through): the last one drawn.
//   It blocks everything beneath it.
// - Down over an element sends OnPointerDown to the first IPointerHandler from that element up
//   through its parents; moves while down send OnDrag to it; up sends OnPointerUp, and OnPointerClick
//   too when the handler under the pointer at release is the one pressed.
// - The mouse (and scripted or injected pointer input) is pointer kMousePointerId; each touch
//   is its own pointer, by finger id.
//
// It answers Input::IsPointerOverUI for the input service.
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/input/IPointerOverUI.h"
#include "engine/math/Types.h"
#include "engine/render/Overlay.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class IPointerHandler;
class InputService;
class Scene;

class EventSystem final : public SceneService, public IPointerOverUI {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Soon after the input service (the order services are made and destroyed in).
    int Order() const override { return -900; }
    void BeforeUpdate() override;

    // The active scene's event system, or null when it has no UI.
    static EventSystem* current();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // In drawing order (bottom first).
    std::span<Canvas* const> canvases();

    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* Raycast(Vec2 screen);
    bool IsPointerOverUI(int pointerId) const override;
    // The object a pointer went down on (the handler's), while it is down; null otherwise.
    GameObject* pressedObject(int pointerId) const;

    // Pointer routing can be paused (a modal tool); over-UI answers and drawing go on.
    bool routingEnabled() const { return routingEnabled_; }
    void SetRoutingEnabled(bool on) { routingEnabled_ = on; }

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        Ref<Component> pressed;  // the handler that took the press
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        bool seen = false;  // still reported this frame
    };
    class Drawing final : public Overlay {
    public:
        explicit Drawing(EventSystem& owner) : owner_(owner) {}
        int overlayOrder() const override { return 100; }
        void DrawOverlay(DrawList& list) override;
        void LayOutOverlay(int width, int height) override;

    private:
        EventSystem& owner_;
    };

    void SortCanvases();
    Pointer& PointerFor(int id);
    void Press(Pointer& p, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    void Release(Pointer& p, Vec2 position, bool canceled);
    Component* HandlerFor(Graphic* hit) const;

    Scene& scene_;
    InputService& input_;
    Drawing drawing_;
    std::vector<Canvas*> canvases_;  // registration order
    std::vector<Canvas*> sorted_;
    bool sortedDirty_ = true;
    std::vector<Pointer> pointers_;
    bool routingEnabled_ = true;
};

}  // namespace engine
