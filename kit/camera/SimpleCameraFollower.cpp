/*
 * Moves the object toward a stored goal each frame with a speed-capped damper whose velocity
 * carries over between frames. The goal is first computed in Awake and refreshed before each step
 * while following is on. With following off the object still settles on the last goal, and
 * UpdatePositionImmediately refreshes it either way.
 */
#include "kit/camera/SimpleCameraFollower.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/math/SmoothDamp.h"

void SimpleCameraFollower::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_target", _target, engine::kRequired);
    engine::Field(v, "_offset", _offset);
    engine::Field(v, "_smoothTime", _smoothTime);
    engine::Field(v, "_maxSpeed", _maxSpeed);
    engine::Field(v, "_shouldFollow", _shouldFollow);
    engine::Field(v, "_followX", _followX);
    engine::Field(v, "_followY", _followY);
    engine::Field(v, "_followZ", _followZ);
    engine::Field(v, "_smoothVelocity", _smoothVelocity);
    engine::Field(v, "_moveToPosition", _moveToPosition);
}

void SimpleCameraFollower::Awake() {
    assert(_target && "SimpleCameraFollower needs a target");
    CalculateMoveToPosition();
}

void SimpleCameraFollower::Update() {
    if (_shouldFollow) CalculateMoveToPosition();
    transform().SetPosition(engine::SmoothDamp(transform().position(), _moveToPosition, _smoothVelocity,
                                               _smoothTime, engine::Time::DeltaTime(), _maxSpeed));
}

void SimpleCameraFollower::UpdatePositionImmediately() {
    CalculateMoveToPosition();
    transform().SetPosition(_moveToPosition);
}

void SimpleCameraFollower::CalculateMoveToPosition() {
    // With _followX off, a target at (5, 2, 7) and the default offset give (0, 13, -3).
    const engine::Vec3 p = _target->position();
    _moveToPosition =
        engine::Vec3{_followX ? p.x : 0.0f, _followY ? p.y : 0.0f, _followZ ? p.z : 0.0f} + _offset;
}
