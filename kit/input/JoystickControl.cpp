/*
 * Pointer positions from the input controller become a stick vector and a world direction that
 * other components poll. A tap puts the base under the pointer, each move measures the stick from
 * that base, and a release zeroes it. The handlers share the base, the current position and the
 * stick, so the order of steps inside them matters.
 */
#include "kit/input/JoystickControl.h"

#include <cassert>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

void JoystickControl::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_inputController", _inputController, engine::kRequired);
    engine::Field(v, "_maxDistance", _maxDistance);
    engine::Field(v, "_minDistance", _minDistance);
    engine::Field(v, "_cameraTransform", _cameraTransform);
    engine::Field(v, "_arrowVector", _arrowVector);
    engine::Field(v, "_direction", _direction);
    engine::Field(v, "_basePosition", _basePosition);
    engine::Field(v, "_currentPosition", _currentPosition);
}

void JoystickControl::Awake() {
    // With no main camera yet, the field stays as it was and CameraTransform() searches again
    // later.
    if (engine::Camera* camera = engine::Camera::Main()) _cameraTransform = &camera->transform();
    Clear();
    assert(_inputController && "JoystickControl needs an input controller");
    _inputController->MouseTapEvent.Subscribe(this, &JoystickControl::OnTap);
    _inputController->MouseMoveEvent.Subscribe(this, &JoystickControl::OnMove);
    _inputController->MouseReleaseEvent.Subscribe(this, &JoystickControl::OnRelease);
}

const engine::Transform& JoystickControl::CameraTransform() {
    // A file may list the camera after the joystick; its camera registers only once the whole
    // tree is awake, so look again on first use rather than fail.
    if (!_cameraTransform)
        if (engine::Camera* camera = engine::Camera::Main()) _cameraTransform = &camera->transform();
    assert(_cameraTransform && "JoystickControl needs a main camera in the scene");
    return *_cameraTransform;
}

float JoystickControl::DistanceFactor() const {
    return glm::length(_arrowVector) / _maxDistance;
}

bool JoystickControl::HasMoved() const {
    // Squared lengths are compared, which spares a square root.
    return glm::dot(_arrowVector, _arrowVector) > _minDistance * _minDistance;
}

void JoystickControl::Clear() {
    _direction = {0, 0, 0};
    _arrowVector = {0, 0, 0};
}

// Puts the base one full reach behind the pointer, against the stick; a zero stick puts it right
// on the pointer. With reach 1.25, base x = 0 and the pointer at x = 2, the stick is 2 long
// (factor 1.6) and the base moves to 0.75, so a next move at the same point reads exactly 1.
void JoystickControl::CalculateTapPosition() {
    _basePosition = _currentPosition - engine::Normalized(_arrowVector) * _maxDistance;
}

void JoystickControl::OnTap(engine::Vec3 p) {
    _currentPosition = p;
    // Must come before the base is placed, or a leftover stick would push the base away from the
    // press point.
    Clear();
    CalculateTapPosition();
    MouseTapEvent.Invoke(p);
}

void JoystickControl::OnMove(engine::Vec3 p) {
    _currentPosition = p;
    _arrowVector = {p.x - _basePosition.x, 0.0f, p.z - _basePosition.z};
    // Only the camera's heading is used, so its pitch cannot tilt the direction off the
    // horizontal.
    const float heading = engine::ToEuler(CameraTransform().rotation()).y;
    _direction = engine::AngleAxis(heading, engine::kUp) * engine::Normalized(_arrowVector);
    // The stick itself keeps this event's length, so DistanceFactor may read above 1 until the
    // next move.
    if (glm::length(_arrowVector) > _maxDistance) CalculateTapPosition();
    MouseMoveEvent.Invoke(p);
}

void JoystickControl::OnRelease(engine::Vec3 p) {
    _currentPosition = p;
    Clear();
    CalculateTapPosition();
    // Listeners already see a zero stick here, not the last drag.
    MouseReleaseEvent.Invoke(p);
}
