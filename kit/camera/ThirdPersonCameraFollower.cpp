/*
 * Places a chase camera once per frame, in the late step. Follow updates the remembered heading,
 * builds and clamps a goal from it, damps the position, then turns the camera from its new
 * position. Heading and damping velocity carry over between frames; Awake seeds the heading and
 * saves the pose that Reset returns to.
 */
#include "kit/camera/ThirdPersonCameraFollower.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/SmoothDamp.h"

void ThirdPersonCameraFollower::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_target", _target, engine::kRequired);
    engine::Field(v, "_offset", _offset);
    engine::Field(v, "_shift", _shift);
    engine::Field(v, "_minMaxY", _minMaxY);
    engine::Field(v, "_lookAtOffset", _lookAtOffset);
    engine::Field(v, "_smoothDampXZ", _smoothDampXZ);
    engine::Field(v, "_smoothDampY", _smoothDampY);
    engine::Field(v, "_rotationalFollow", _rotationalFollow);
    engine::Field(v, "_rotationSpeedXZ", _rotationSpeedXZ);
    engine::Field(v, "_rotationSpeedY", _rotationSpeedY);
    engine::Field(v, "_newTargetRotation", _newTargetRotation);
    engine::Field(v, "_velocity", _velocity);
    engine::Field(v, "_initialPosition", _initialPosition);
    engine::Field(v, "_initialRotation", _initialRotation);
}

void ThirdPersonCameraFollower::Awake() {
    assert(_target && "ThirdPersonCameraFollower needs a target");
    _newTargetRotation = _target->rotation();
    _initialPosition = transform().position();
    _initialRotation = transform().rotation();
}

void ThirdPersonCameraFollower::LateUpdate() {
    Follow();
}

void ThirdPersonCameraFollower::Reset() {
    assert(_target && "ThirdPersonCameraFollower::Reset needs a target");
    _newTargetRotation = _target->rotation();
    _velocity = {0, 0, 0};
    transform().SetPositionAndRotation(_initialPosition, _initialRotation);
}

void ThirdPersonCameraFollower::Follow() {
    const engine::Transform& t = *_target;
    const engine::Vec3 p = t.position();
    const engine::Quat rt = t.rotation();

    // Only the heading is remembered, so a pitching or rolling target does not tip the camera.
    const engine::Quat blended = engine::Slerp(_newTargetRotation, rt, _rotationalFollow);
    // At the default 0.5, a level target turned 90 degrees away leaves gaps of 45, 22.5 and 11.25
    // degrees over three frames, whatever their length.
    _newTargetRotation = engine::Euler(0, engine::ToEuler(blended).y, 0);

    const engine::Vec3 o = _newTargetRotation * _offset;
    // The shift uses the target's present axes, so it tips with pitch and roll at once, unlike the
    // offset.
    const engine::Vec3 a = p + t.right() * _shift.x + t.forward() * _shift.z + t.up() * _shift.y;
    engine::Vec3 g = a + o;
    // With the target at y 2 and a range of 1.5 to 6, a goal height of 9 becomes 8 and one of 3
    // becomes 3.5.
    if (g.y < p.y + _minMaxY.min) {
        g.y = p.y + _minMaxY.min;
    } else {
        g.y = std::min(g.y, p.y + _minMaxY.max);
    }

    const float dt = engine::Time::DeltaTime();
    const engine::Vec3 c = transform().position();
    const engine::Vec3 next{engine::SmoothDamp(c.x, g.x, _velocity.x, _smoothDampXZ, dt),
                            engine::SmoothDamp(c.y, g.y, _velocity.y, _smoothDampY, dt),
                            engine::SmoothDamp(c.z, g.z, _velocity.z, _smoothDampXZ, dt)};

    // Aimed from the damped position, not the old one, so the view fits where the camera stands
    // this frame.
    const engine::Quat look = engine::LookRotation(a + engine::kUp * _lookAtOffset - next, engine::kUp);
    const engine::Vec3 current = engine::ToEuler(transform().rotation());
    const engine::Vec3 lookEuler = engine::ToEuler(look);
    // Roll is taken from the look rotation at once; only heading and pitch are left to ease.
    const engine::Quat q2 = engine::Euler(current.x, current.y, lookEuler.z);
    const engine::Quat q3 = engine::Euler(engine::ToEuler(q2).x, lookEuler.y, lookEuler.z);
    // Heading catches up quickly, the remaining difference (mostly pitch) more slowly.
    const engine::Quat q4 = engine::Slerp(q2, q3, 1.0f - std::exp(-_rotationSpeedXZ * dt));
    // The exponential keeps the turn rate independent of frame length: at 1/60 second the default
    // rates close about 60% of the heading gap, then 15% of what remains.
    const engine::Quat q6 = engine::Slerp(q4, look, 1.0f - std::exp(-_rotationSpeedY * dt));
    transform().SetPositionAndRotation(next, q6);
}
