/*
 * Turns joystick deflection into motion of a rigid body, one physics step at a time. The
 * component's enabled state is the gate: Awake closes it, a tap opens it and a release closes it
 * again. While it is open, FixedUpdate steers through angular velocity and then corrects the
 * ground velocity, both worked out from the body's current rotation.
 */
#include "kit/input/ThirdPersonMovement.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "kit/camera/QuaternionUtil.h"
#include "kit/input/GroundProbe.h"

void ThirdPersonMovement::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_thirdPersonControl", _thirdPersonControl, engine::kRequired);
    engine::Field(v, "_body", _body);
    engine::Field(v, "_speedFactor", _speedFactor);
    engine::Field(v, "_speed", _speed);
    engine::Field(v, "_rotationSpeed", _rotationSpeed);
    engine::Field(v, "_maxRotateAngle", _maxRotateAngle);
    engine::Field(v, "_groundedLength", _groundedLength);
    // The mask passes through a signed int and is written back, so the same code serves loading
    // and saving; the casts keep the bit pattern, with all 32 bits set travelling as -1.
    int layers = static_cast<int>(_groundedLayer.bits);
    engine::Field(v, "_groundedLayer", layers);
    _groundedLayer.bits = static_cast<std::uint32_t>(layers);
    engine::Field(v, "_grounded", _grounded);
}

void ThirdPersonMovement::Awake() {
    SetEnabled(false);
    assert(_thirdPersonControl && "ThirdPersonMovement needs a ThirdPersonControl");
    _thirdPersonControl->MouseTapEvent.Subscribe(this, &ThirdPersonMovement::OnTap);
    _thirdPersonControl->MouseReleaseEvent.Subscribe(this, &ThirdPersonMovement::OnRelease);
}

void ThirdPersonMovement::OnTap(engine::Vec3) {
    SetEnabled(true);
}

void ThirdPersonMovement::OnRelease(engine::Vec3) {
    SetEnabled(false);
    // Probed before StopBody, which takes the result.
    _grounded = IsGroundedBelow(transform().position(), _groundedLength, _groundedLayer);
    StopBody(*_body, _grounded);
}

void ThirdPersonMovement::FixedUpdate() {
    // The stick (and so HasMoved) is from the last pointer frame; the widget is read afresh.
    if (_thirdPersonControl->HasMoved()) Turn();
    Walk();
}

void ThirdPersonMovement::Turn() {
    const float jx = _thirdPersonControl->UIJoystickDirection().x;
    const float sx = jx >= 0.0f ? 1.0f : -1.0f;
    const float yaw = sx * _speedFactor.Evaluate(std::fabs(jx)) * _maxRotateAngle;
    const engine::Quat r = _body->rotation();
    // The target is rebuilt from the current rotation each step, so a held stick keeps turning the
    // body instead of settling at an angle.
    const engine::Quat target = r * engine::Euler(0, yaw, 0);
    const float dt = engine::Time::FixedDeltaTime();
    // With the default rate of 35 and a 0.02 s step the fraction is 1 - e^-0.7, about 0.5, so a 5
    // degree target yields roughly 2.5 degrees.
    const engine::Quat s = engine::Slerp(r, target, 1.0f - std::exp(-_rotationSpeed * dt));
    const engine::Quat step = QuaternionUtil::ShortestRotation(s, r);
    const float sign = _thirdPersonControl->UIJoystickDirection().x >= 0.0f ? 1.0f : -1.0f;
    // Only the angle is kept and its axis dropped, so the side has to come from the deflection.
    const float theta = engine::ToAngleAxis(step).degrees * sign;
    // The degrees go in as radians per second unconverted: the tuning of _maxRotateAngle and
    // _rotationSpeed was made with this turn rate.
    _body->SetAngularVelocity({0, theta, 0});
}

void ThirdPersonMovement::Walk() {
    const float jy = _thirdPersonControl->UIJoystickDirection().y;
    const float sy = jy >= 0.0f ? 1.0f : -1.0f;
    const float s = sy * _speedFactor.Evaluate(std::fabs(jy)) * _speed;
    const engine::Vec3 f = _body->rotation() * engine::kForward;
    const engine::Vec3 v = _body->velocity();
    // Adding target minus current velocity reaches the target in one step: wanting 2 while moving
    // at 0.5 adds 1.5. Sideways drift is cancelled too, while the zero y leaves falling alone.
    _body->AddForce({s * f.x - v.x, 0.0f, s * f.z - v.z}, engine::ForceMode::VelocityChange);
}
