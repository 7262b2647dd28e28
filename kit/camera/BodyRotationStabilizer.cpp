/*
 * Each physics step turns the tilt between the body's up axis and _freeAxes into a spring torque
 * less damping. Awake looks the body up on the same object, replacing any reference that was
 * loaded into _body.
 */
#include "kit/camera/BodyRotationStabilizer.h"

#include <cassert>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "kit/camera/QuaternionUtil.h"

void BodyRotationStabilizer::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_springStrength", _springStrength);
    engine::Field(v, "_springDamper", _springDamper);
    engine::Field(v, "_freeAxes", _freeAxes);
    engine::Field(v, "_body", _body);
    engine::Companion<engine::Rigidbody>(v);
}

void BodyRotationStabilizer::Awake() {
    _body = GetComponent<engine::Rigidbody>();
    assert(_body && "BodyRotationStabilizer needs a Rigidbody on its object");
}

void BodyRotationStabilizer::FixedUpdate() {
    const engine::Quat r = transform().rotation();
    const engine::Vec3 f = transform().forward();
    const engine::Vec3 a = _freeAxes;
    // Dividing by the squared length lets _freeAxes have any non-zero length: f = (0, 0.6, 0.8)
    // and a = (0, 2, 0) give 1.2 / 4 = 0.3 and flat = (0, 0, 0.8). A zero axis would divide by
    // zero, so f is then used whole.
    const float aa = glm::dot(a, a);
    // The heading about the free axis is kept: only the tilt away from it is sprung back.
    const engine::Vec3 flat = aa < std::numeric_limits<float>::min() ? f : f - a * (glm::dot(f, a) / aa);
    const engine::Quat target = engine::LookRotation(flat, a);
    const engine::AngleAndAxis d = engine::ToAngleAxis(QuaternionUtil::ShortestRotation(target, r));
    const engine::Vec3 n = engine::Normalized(d.axis);
    // A tilt of 10 degrees at strength 25 gives about 0.1745 * 25 = 4.4 rad/s² before damping.
    const engine::Vec3 torque =
        n * (d.degrees * engine::kDeg2Rad * _springStrength) - _body->angularVelocity() * _springDamper;
    _body->AddTorque(torque, engine::ForceMode::Acceleration);
}
