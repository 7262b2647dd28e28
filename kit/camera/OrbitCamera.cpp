/*
 * Late in each frame moves the focus point after the focus, updates the orbit angles, and places
 * the camera behind that point along its own forward axis. Manual input takes precedence, and
 * automatic alignment is tried only without it. When neither acts, the present rotation is kept
 * and only the position follows.
 */
#include "kit/camera/OrbitCamera.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

void OrbitCamera::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "focus", focus, engine::kRequired);
    engine::Field(v, "distance", distance);
    engine::Field(v, "focusRadius", focusRadius);
    engine::Field(v, "focusCentering", focusCentering);
    engine::Field(v, "orbitAngles", orbitAngles);
    engine::Field(v, "rotationSpeed", rotationSpeed);
    engine::Field(v, "minVerticalAngle", minVerticalAngle);
    engine::Field(v, "maxVerticalAngle", maxVerticalAngle);
    engine::Field(v, "alignDelay", alignDelay);
    engine::Field(v, "alignSmoothRange", alignSmoothRange);
    engine::Field(v, "focusPoint", focusPoint);
    engine::Field(v, "previousFocusPoint", previousFocusPoint);
    engine::Field(v, "lastManualRotationTime", lastManualRotationTime);
}

float OrbitCamera::GetAngle(engine::Vec2 direction) {
    // A normalised direction can come out a hair longer than 1; acos must not see it.
    const float angle = std::acos(engine::Clamp(direction.y, -1.0f, 1.0f)) * engine::kRad2Deg;
    // acos covers only 0 to 180, so the sign of x picks the half: (-1, 0) gives 90 and becomes
    // 270.
    return direction.x < 0.0f ? 360.0f - angle : angle;
}

float OrbitCamera::ReadAxis(std::string_view name) const {
    return engine::Input::GetAxis(name);
}

void OrbitCamera::Awake() {
    assert(focus && "OrbitCamera needs a focus");
    focusPoint = focus->position();
    transform().SetLocalRotation(engine::Euler(orbitAngles.x, orbitAngles.y, 0));
}

void OrbitCamera::LateUpdate() {
    // Must run before AutomaticRotation, which measures the movement from previousFocusPoint to
    // focusPoint.
    UpdateFocusPoint();
    ManualRotation();
    engine::Quat q;
    if (ManualRotation() || AutomaticRotation()) {
        ConstrainAngles();
        q = engine::Euler(orbitAngles.x, orbitAngles.y, 0);
    } else {
        q = transform().localRotation();
    }
    transform().SetPositionAndRotation(focusPoint - (q * engine::kForward) * distance, q);
}

void OrbitCamera::UpdateFocusPoint() {
    previousFocusPoint = focusPoint;
    const engine::Vec3 t = focus->position();
    if (focusRadius <= 0.0f) {
        focusPoint = t;
        return;
    }
    const float d = glm::length(t - focusPoint);
    float k = 1.0f;
    // k is the share of the lag that stays. At focusCentering 0.5 a step of 0.02 s keeps 0.5^0.02,
    // about 0.986, which compounds to 0.5 over a second at any frame rate.
    if (d > 0.01f && focusCentering > 0.0f) k = std::pow(1.0f - focusCentering, engine::Time::DeltaTime());
    // Caps the lag at focusRadius: with d = 4 and a radius of 1, k is at most 0.25, which leaves 1
    // unit.
    if (d > focusRadius) k = std::min(k, focusRadius / d);
    k = engine::Clamp01(k);
    focusPoint = t + (focusPoint - t) * k;
}

bool OrbitCamera::ManualRotation() {
    const float v = ReadAxis("Vertical");
    const float h = ReadAxis("Horizontal");
    const float e = 0.001f;
    if (!(v > e || v < -e || h > e || h < -e)) return false;
    // Unscaled time lets the player turn the camera even while the game's time scale is zero.
    const float k = rotationSpeed * engine::Time::UnscaledDeltaTime();
    orbitAngles.x += v * k;
    orbitAngles.y += h * k;
    lastManualRotationTime = engine::Time::UnscaledTime();
    return true;
}

bool OrbitCamera::AutomaticRotation() {
    if (engine::Time::UnscaledTime() - lastManualRotationTime < alignDelay) return false;
    // Height is dropped, so a purely vertical move has no heading and leaves the angles alone.
    const engine::Vec2 m{focusPoint.x - previousFocusPoint.x, focusPoint.z - previousFocusPoint.z};
    const float s = glm::dot(m, m);
    if (s < 0.000001f) return false;
    const float heading = GetAngle(m / std::sqrt(s));
    const float delta = std::fabs(engine::DeltaAngle(orbitAngles.y, heading));
    // A small movement gives a small step: the camera does not swing round on a jitter.
    float r = rotationSpeed * std::min(engine::Time::UnscaledDeltaTime(), s);
    // Eases the turn near both ends: with a range of 45, a delta of 15 or of 165 cuts r to a
    // third. A range of 0 enters neither branch, so it never becomes a divisor.
    if (delta < alignSmoothRange) {
        r *= delta / alignSmoothRange;
    } else if (180.0f - delta < alignSmoothRange) {
        r *= (180.0f - delta) / alignSmoothRange;
    }
    orbitAngles.y = engine::MoveTowardsAngle(orbitAngles.y, heading, r);
    return true;
}

void OrbitCamera::ConstrainAngles() {
    if (orbitAngles.x < minVerticalAngle) {
        orbitAngles.x = minVerticalAngle;
    } else if (orbitAngles.x > maxVerticalAngle) {
        orbitAngles.x = maxVerticalAngle;
    }
    // One correction is enough while a frame turns the heading by less than 360 degrees: -10
    // becomes 350.
    if (orbitAngles.y < 0.0f) {
        orbitAngles.y += 360.0f;
    } else if (orbitAngles.y >= 360.0f) {
        orbitAngles.y -= 360.0f;
    }
}
