/*
 * Polls the engine's pointer once per frame, projects it into the camera's own axes and raises the
 * matching event of the base class. The camera is looked up in Awake and again on demand, so the
 * projection works whichever of the two objects wakes first.
 */
#include "kit/input/MouseInputController.h"

#include <cassert>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void MouseInputController::Reflect(engine::FieldVisitor& v) {
    AbstractInputController::Reflect(v);
    engine::Field(v, "_camera", _camera);
}

void MouseInputController::Awake() {
    // May still be null at this point; ResolveCamera retries on first use.
    _camera = engine::Camera::Main();
}

engine::Camera* MouseInputController::ResolveCamera() const {
    // A file may list the camera after the controller; its camera then registers only once the
    // whole tree is awake, so look again rather than fail on the first frame.
    if (!_camera) const_cast<MouseInputController*>(this)->_camera = engine::Camera::Main();
    engine::Camera* camera = _camera.Get();
    assert(camera && "MouseInputController needs a main camera in the scene");
    return camera;
}

void MouseInputController::Update() {
    if (!IsInputEnabled) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool held = !pressed && engine::Input::GetMouseButton(0);
    // Each flag excludes the ones before it, so exactly one branch below can run.
    const bool released = !pressed && !held && engine::Input::GetMouseButtonUp(0);
    // Leaving here on idle frames also means the camera is not needed until there is an event to
    // raise.
    if (!pressed && !held && !released) return;
    const engine::Vec3 position = GetMouseWorldPosition();
    if (pressed) {
        OnTap(position);
    } else if (held) {
        OnMove(position);
    } else {
        OnRelease(position);
    }
}

engine::Vec3 MouseInputController::ConvertMousePositionToCameraSpace(engine::Vec3 screen) const {
    engine::Camera* camera = ResolveCamera();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, kPlaneDistance});
    // Going back into the camera's space cancels its position and rotation, so a still pointer
    // gives the same result while the camera moves. Screen up is the camera's local y, which is
    // returned as z.
    const engine::Vec3 local = camera->transform().InverseTransformPoint(world);
    return {local.x, 0.0f, local.y};
}

engine::Vec3 MouseInputController::GetMouseWorldPosition() const {
    return ConvertMousePositionToCameraSpace(engine::Input::mousePosition());
}

void MouseInputController::ForcedRelease() {
    // Calls the base's event directly and so bypasses the IsInputEnabled test in Update. It does
    // not remember having fired: if input stays on, the real release raises a second event.
    OnRelease(GetMouseWorldPosition());
}
