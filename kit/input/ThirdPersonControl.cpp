/*
 * An on-screen joystick's deflection becomes a stick vector and a world direction relative to this
 * object's own heading. The input controller's pointer events set the timing: a move reads the
 * joystick afresh, while a tap or release zeroes the stick. State is updated before each event is
 * passed on, so listeners read values that match it. The base follows the pointer but does not
 * feed into the stick.
 */
#include "kit/input/ThirdPersonControl.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

void ThirdPersonControl::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_joystick", _joystick);
    engine::Field(v, "_inputController", _inputController, engine::kRequired);
    engine::Field(v, "_maxDistance", _maxDistance);
    engine::Field(v, "_minDistance", _minDistance);
    engine::Field(v, "_arrowVector", _arrowVector);
    engine::Field(v, "_direction", _direction);
    engine::Field(v, "_basePosition", _basePosition);
    engine::Field(v, "_currentPosition", _currentPosition);
}

void ThirdPersonControl::Awake() {
    Clear();
    assert(_inputController && "ThirdPersonControl needs an input controller");
    _inputController->MouseTapEvent.Subscribe(this, &ThirdPersonControl::OnTap);
    _inputController->MouseMoveEvent.Subscribe(this, &ThirdPersonControl::OnMove);
    _inputController->MouseReleaseEvent.Subscribe(this, &ThirdPersonControl::OnRelease);
}

bool ThirdPersonControl::JoystickUpwards() const {
    // A centred joystick counts as upwards, because zero passes the test.
    return _joystick->Direction().y >= 0.0f;
}

// Gives the raw deflection, backward pushes included, with up in y rather than z. While input is
// off it reads zero, even if the joystick is deflected.
engine::Vec3 ThirdPersonControl::UIJoystickDirection() const {
    if (!_inputController->IsInputEnabled) return {0, 0, 0};
    const engine::Vec2 d = _joystick->Direction();
    return {d.x, d.y, 0.0f};
}

float ThirdPersonControl::DistanceFactor() const {
    return glm::length(_arrowVector) / _maxDistance;
}

// A straight backward push leaves the stick at zero, so it does not count as movement here.
bool ThirdPersonControl::HasMoved() const {
    return glm::dot(_arrowVector, _arrowVector) > _minDistance * _minDistance;
}

void ThirdPersonControl::Clear() {
    _direction = {0, 0, 0};
    _arrowVector = {0, 0, 0};
}

// A zero stick puts the base on the pointer; otherwise it lies one full reach behind it.
void ThirdPersonControl::PlaceBase() {
    _basePosition = _currentPosition - engine::Normalized(_arrowVector) * _maxDistance;
}

void ThirdPersonControl::OnTap(engine::Vec3 p) {
    _currentPosition = p;
    // Clearing first makes the base land on the press point instead of being offset by an old
    // stick.
    Clear();
    PlaceBase();
    MouseTapEvent.Invoke(p);
}

void ThirdPersonControl::OnMove(engine::Vec3 p) {
    _currentPosition = p;
    const engine::Vec2 j = _joystick->Direction();
    // Only the widget drives the stick, and a backward push adds nothing to it: the mover walks
    // backward from the widget directly, without turning toward the back.
    _arrowVector = {j.x * _maxDistance, 0.0f, std::max(0.0f, j.y) * _maxDistance};
    // The heading is this object's own, so a sideways push held while the object turns keeps
    // giving a new direction.
    const float heading = engine::ToEuler(transform().rotation()).y;
    _direction = engine::AngleAxis(heading, engine::kUp) * engine::Normalized(_arrowVector);
    // Reached only when the deflection is longer than 1: (1, 1) gives about 1.41 times the reach,
    // while (0.6, 0.8) gives exactly the reach in principle.
    if (glm::length(_arrowVector) > _maxDistance) PlaceBase();
    MouseMoveEvent.Invoke(p);
}

void ThirdPersonControl::OnRelease(engine::Vec3 p) {
    _currentPosition = p;
    // Zeroed before the event goes out, so release listeners find no direction left.
    Clear();
    PlaceBase();
    MouseReleaseEvent.Invoke(p);
}
