#include "game/jelly/RotationHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/Log.h"
#include "kit/camera/LookAtCameraFollower.h"
#include "kit/input/MouseInputController.h"

using engine::Field;
using engine::Vec3;

void RotationHandler::Reflect(engine::FieldVisitor& v) {
    Field(v, "_mouseInputController", _mouseInputController, engine::kRequired);
    Field(v, "_tableLayerMask", _tableLayerMask);
    Field(v, "_cameraMain", _cameraMain);
    Field(v, "_rotationTarget", _rotationTarget);
    Field(v, "_rotateSpeed", _rotateSpeed);
}

void RotationHandler::Start() {
    _main = engine::Camera::Main();
    _mouseInputController->MouseTapEvent.Subscribe(this, &RotationHandler::OnTap);
    _mouseInputController->MouseMoveEvent.Subscribe(this, &RotationHandler::OnMove);
    _mouseInputController->MouseReleaseEvent.Subscribe(this, &RotationHandler::OnRelease);
}

void RotationHandler::EnableInput(bool isEnabled) {
    _mouseInputController->IsInputEnabled = isEnabled;
    // A release may not arrive once input is off, so the drag is closed here; otherwise
    // FixedUpdate would keep turning the board.
    if (!isEnabled) _shouldRotate = false;
}

void RotationHandler::OnTap(Vec3 p) {
    engine::Ray ray = _main->ScreenPointToRay(engine::Input::mousePosition());
    engine::LayerMask mask{static_cast<std::uint32_t>(_tableLayerMask)};
    if (engine::Physics3D::Raycast(ray.origin, ray.direction, 50.0f, mask)) return;
    _previousMousePosition = p;
    _currentMousePosition = p;
    _shouldRotate = true;
    _dragHasTurned = false;
    // The finger has not moved yet: the steps before its first move must not replay the last
    // drag's movement (with both positions equal the direction would read counter-clockwise).
    _mouseDiffVector = Vec3(0);
}

void RotationHandler::OnMove(Vec3 p) {
    if (!_shouldRotate) return;
    if (p == _currentMousePosition) {
        // A frame without movement (the controller raises a move every held frame, and a slow
        // pointer updates less often than the frames come) adds no turn. Shifting the positions
        // here would make the two equal, and the turn would run backwards by the last movement.
        // The last movement stays only until a physics step has used it: a frame without a step
        // must not swallow a slow finger's whole update.
        if (_diffApplied) _mouseDiffVector = Vec3(0);
        return;
    }
    Vec3 o = _previousMousePosition;
    _previousMousePosition = _currentMousePosition;
    _currentMousePosition = p;
    _mouseMoveDiff = o.x - p.x;
    _mouseDiffVector = p - o;
    _diffApplied = false;
}

void RotationHandler::OnRelease(Vec3) {
    _shouldRotate = false;
}

void RotationHandler::FixedUpdate() {
    if (!_shouldRotate || !_rotationTarget) return;
    Vec3 c = _rotationTarget->transform().position();
    Vec3 a = _previousMousePosition - c;
    Vec3 b = _currentMousePosition - c;
    Vec3 n = glm::cross(a, b);
    float len = glm::length(n);
    crossOfVectorsFromCenter = len > 0.00001f ? n / len : Vec3(0);
    Vec3 l = glm::cross(a, Vec3(0, 1, 0));
    leftPerpendicular = l;
    float s = glm::dot(l, l);
    projectOnLeftPerpendicular =
        s < std::numeric_limits<float>::min() ? Vec3(0) : l * (glm::dot(_mouseDiffVector, l) / s);
    projectOnLeftPerpendicularMagnitude = glm::length(projectOnLeftPerpendicular);
    float sigma = crossOfVectorsFromCenter.y > 0 ? 1.0f : -1.0f;
    const float dt = engine::Time::FixedDeltaTime();
    const float maxStep = MaxStepDegrees(dt);
    const float turn =
        std::clamp(sigma * projectOnLeftPerpendicularMagnitude * _rotateSpeed * dt, -maxStep, maxStep);
    // The pointer arrives finite and on screen; this keeps a board that is not a number out of the
    // physics whatever a scene sets the speed or the camera to.
    if (!std::isfinite(turn)) return;
    _diffApplied = true;
    if (turn != 0 && !_dragHasTurned) {
        _dragHasTurned = true;
        DragTurnedEvent.Invoke();
    }
    _rotationTarget->MoveRotation(_rotationTarget->rotation() - turn);
    // Written at the physics rate for the whole drag: skip the formatting once the log is off.
    if (engine::log::Enabled()) engine::log::Infof("on mouse move {}", crossOfVectorsFromCenter.y);
}
