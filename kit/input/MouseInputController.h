#pragma once
// MouseInputController: the primary pointer (left mouse button or first touch) as tap, move and
// release events. At most one event a frame, tested in this order: pressed this frame (tap), held
// (move, every frame, moved or not), released this frame (release). A press and release inside one
// frame give the tap, then the release in the next frame (the input service holds the release
// back a frame). It keeps no pointer state: each frame reads the engine's.
//
// In a scene or prefab file:
//   {"type": "MouseInputController", "fields": {"IsInputEnabled": false}}
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "kit/input/AbstractInputController.h"

class MouseInputController : public AbstractInputController {
    JELLY_COMPONENT(MouseInputController)
public:
    // Depth of the plane the pointer is projected onto, world units in front of the camera.
    static constexpr float kPlaneDistance = 20.0f;

    void Reflect(engine::FieldVisitor& v) override;

    // Screen pixels (x, y; origin bottom-left; z ignored) to the camera-plane position (x, 0, z).
    engine::Vec3 ConvertMousePositionToCameraSpace(engine::Vec3 mousePositionInScreenSpace) const;
    // The camera-plane position of the pointer now (not a world position, whatever the name says).
    engine::Vec3 GetMouseWorldPosition() const;
    // Raises the release at the pointer's position now, whether or not input is on or held.
    void ForcedRelease();
    void Reset() override { IsInputEnabled = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Camera* ResolveCamera() const;

    engine::Ref<engine::Camera> _camera;
};
