/*
 * Each frame eases the object toward _moveToPosition and then turns it. The goal is the target's
 * position plus a rotated offset, and it stays as last computed while _shouldFollow is off. Moving
 * and turning share the object's transform and read each other's results, so the order of the
 * calls matters.
 */
#include "kit/camera/LookAtCameraFollower.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/SmoothDamp.h"
#include "engine/math/Vector.h"

void LookAtCameraFollower::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_target", _target, engine::kRequired);
    engine::Field(v, "_offset", _offset);
    engine::Field(v, "_smoothTime", _smoothTime);
    engine::Field(v, "_maxSpeed", _maxSpeed);
    engine::Field(v, "_shouldFollow", _shouldFollow);
    engine::Field(v, "_followX", _followX);
    engine::Field(v, "_followY", _followY);
    engine::Field(v, "_followZ", _followZ);
    engine::Field(v, "_hasRelativeRotation", _hasRelativeRotation);
    engine::Field(v, "_relativeAngles", _relativeAngles);
    engine::Field(v, "_shouldLookAt", _shouldLookAt);
    engine::Field(v, "_lookAtOffset", _lookAtOffset);
    engine::Field(v, "_followRotationY", _followRotationY);
    engine::Field(v, "_movementSmoothVelocity", _movementSmoothVelocity);
    engine::Field(v, "_moveToPosition", _moveToPosition);
}

void LookAtCameraFollower::Awake() {
    assert(_target && "LookAtCameraFollower needs a target");
    // Only the goal is set here, not the position, so the object eases in from where it was placed
    // unless UpdatePositionImmediately is called.
    CalculateMoveToPosition();
    UpdateRotation();
}

void LookAtCameraFollower::Update() {
    // Position goes first so that the look direction is taken from where the object stands this
    // frame.
    UpdatePosition();
    UpdateRotation();
}

void LookAtCameraFollower::UpdatePositionImmediately() {
    CalculateMoveToPosition();
    transform().SetPosition(_moveToPosition);
}

void LookAtCameraFollower::UpdatePosition() {
    if (_shouldFollow) CalculateMoveToPosition();
    transform().SetPosition(engine::SmoothDamp(transform().position(), _moveToPosition,
                                               _movementSmoothVelocity, _smoothTime,
                                               engine::Time::DeltaTime(), _maxSpeed));
}

void LookAtCameraFollower::UpdateRotation() {
    // Looking at the target wins when both flags are set, yet the relative angles still turn the
    // offset in CalculateMoveToPosition. With neither flag the rotation is left alone.
    if (!_shouldLookAt && !_hasRelativeRotation) return;
    if (_shouldLookAt) {
        const engine::Vec3 d = _target->position() - transform().position() + _lookAtOffset;
        // LookRotation gives the identity for the zero vector Normalized returns at the eye.
        transform().SetRotation(engine::LookRotation(engine::Normalized(d), engine::kUp));
        return;
    }
    transform().SetRotation(GetRelativeRotation());
}

engine::Quat LookAtCameraFollower::GetRelativeRotation() const {
    // Pitch about the camera's right axis as it stands now, after yaw about world up.
    const engine::Quat pitch = engine::AngleAxis(_relativeAngles.x, transform().right());
    const engine::Quat yaw = engine::AngleAxis(_relativeAngles.y, engine::kUp);
    return pitch * yaw;
}

void LookAtCameraFollower::CalculateMoveToPosition() {
    const engine::Quat p = _hasRelativeRotation ? GetRelativeRotation() : engine::kIdentity;
    const engine::Quat f = GetTargetRotationFactor();
    _moveToPosition = GetFollowPosition() + (p * f) * _offset;
}

engine::Quat LookAtCameraFollower::GetTargetRotationFactor() const {
    if (!_shouldLookAt || !_followRotationY) return engine::kIdentity;
    // Only the heading is used, so the target's pitch and roll do not tip the offset: at 90
    // degrees (0, 11, -10) becomes (-10, 11, 0).
    const float heading = engine::ToEuler(_target->rotation()).y;
    return engine::AngleAxis(heading, engine::kUp);
}

engine::Vec3 LookAtCameraFollower::GetFollowPosition() const {
    const engine::Vec3 p = _target->position();
    // With _followX off, a target at (3, 4, 5) gives (0, 4, 5), so the goal's x comes from the
    // rotated offset alone.
    return {_followX ? p.x : 0.0f, _followY ? p.y : 0.0f, _followZ ? p.z : 0.0f};
}
