/*
 * Treats a rotation as four numbers that can be stepped or eased and then pulled back to unit
 * length by Normalize4. IntegrateRotation gets its rate of change from AngVelToDeriv, while
 * SmoothDamp eases the numbers directly. SmoothDampQuaternion takes another route, through Euler
 * angles and SmoothDampEuler, so the velocity it carries is per axis.
 */
#include "kit/camera/QuaternionUtil.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/SmoothDamp.h"

namespace {

constexpr float kCollapsed = 0.00001f;

float Length4(engine::Quat q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// Quat's constructor takes w first. A length at or below kCollapsed gives all zeros, since
// dividing by it would blow rounding error up into an arbitrary rotation.
engine::Quat Normalize4(engine::Quat q) {
    const float length = Length4(q);
    if (length > kCollapsed) return engine::Quat(q.w / length, q.x / length, q.y / length, q.z / length);
    return engine::Quat(0, 0, 0, 0);
}

}  // namespace

engine::Quat QuaternionUtil::AngVelToDeriv(engine::Quat c, engine::Vec3 w) {
    engine::Quat d;
    d.x = 0.5f * (c.w * w.x + c.z * w.y - c.y * w.z);
    d.y = 0.5f * (c.w * w.y + c.x * w.z - c.z * w.x);
    d.z = 0.5f * (c.w * w.z + c.y * w.x - c.x * w.y);
    d.w = 0.5f * (-c.x * w.x - c.y * w.y - c.z * w.z);
    return d;
}

engine::Vec3 QuaternionUtil::DerivToAngVel(engine::Quat Current, engine::Quat Deriv) {
    const engine::Quat p = Deriv * engine::Inverse(Current);
    return {2.0f * p.x, 2.0f * p.y, 2.0f * p.z};
}

// The rate is at right angles to a unit Rotation, so the straight step lengthens it: at 2 rad/s
// for 0.1 s the length becomes √1.01, about 1.005, before Normalize4.
engine::Quat QuaternionUtil::IntegrateRotation(engine::Quat Rotation, engine::Vec3 AngularVelocity,
                                               float DeltaTime) {
    const engine::Quat d = AngVelToDeriv(Rotation, AngularVelocity);
    engine::Quat r;
    r.x = Rotation.x + d.x * DeltaTime;
    r.y = Rotation.y + d.y * DeltaTime;
    r.z = Rotation.z + d.z * DeltaTime;
    r.w = Rotation.w + d.w * DeltaTime;
    return Normalize4(r);
}

engine::Quat QuaternionUtil::SmoothDamp(engine::Quat rot, engine::Quat target, engine::Quat& deriv,
                                        float time) {
    const float dt = engine::Time::DeltaTime();
    // Returns before the divisions by dt below.
    if (dt <= 0.0f) return rot;
    // q and −q are the same rotation, so the target's sign is flipped when it lies on the far
    // side; a target of −rot then becomes rot itself.
    const float s = engine::Dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    engine::Quat r;
    r.x = engine::SmoothDamp(rot.x, s * target.x, deriv.x, time, dt);
    r.y = engine::SmoothDamp(rot.y, s * target.y, deriv.y, time, dt);
    r.z = engine::SmoothDamp(rot.z, s * target.z, deriv.z, time, dt);
    r.w = engine::SmoothDamp(rot.w, s * target.w, deriv.w, time, dt);
    r = Normalize4(r);
    // The renormalisation moved the result off the per-component path; the derivative reports
    // the change that was really made.
    deriv.x = (r.x - rot.x) / dt;
    deriv.y = (r.y - rot.y) / dt;
    deriv.z = (r.z - rot.z) / dt;
    deriv.w = (r.w - rot.w) / dt;
    return r;
}

engine::Vec3 QuaternionUtil::SmoothDampEuler(engine::Vec3 current, engine::Vec3 target,
                                             engine::Vec3& currentVelocity, float smoothTime) {
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return current;
    engine::Vec3 e;
    for (int k = 0; k < 3; ++k) {
        // From 350 to 10 degrees the difference is 20, so the goal becomes 370 and the angle
        // doesn't run back through 180.
        const float delta = engine::DeltaAngle(current[k], target[k]);
        e[k] = engine::SmoothDamp(current[k], current[k] + delta, currentVelocity[k], smoothTime, dt);
    }
    return e;
}

engine::Quat QuaternionUtil::SmoothDampQuaternion(engine::Quat current, engine::Quat target,
                                                  engine::Vec3& currentVelocity, float smoothTime) {
    if (engine::Time::DeltaTime() <= 0.0f) return current;
    return engine::Euler(
        SmoothDampEuler(engine::ToEuler(current), engine::ToEuler(target), currentVelocity, smoothTime));
}

engine::Quat QuaternionUtil::ShortestRotation(engine::Quat to, engine::Quat from) {
    // The real part of the product equals this dot product, so making it non-negative keeps the
    // angle within 180 degrees.
    if (engine::Dot(to, from) < 0.0f) from = Multiply(from, -1.0f);
    return to * engine::Inverse(from);
}

engine::Quat QuaternionUtil::Multiply(engine::Quat input, float scalar) {
    return engine::Quat(input.w * scalar, input.x * scalar, input.y * scalar, input.z * scalar);
}
