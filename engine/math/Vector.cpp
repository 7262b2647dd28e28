#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

namespace {
// Angle in radians between two unit vectors. atan2 of sine and cosine stays accurate for
// nearly parallel vectors, where acos of the dot product loses most of its digits.
float UnitAngleRadians(Vec3 a, Vec3 b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}
}  // namespace

Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > kDirectionEpsilon ? v / len : Vec3{0.0f};
}

Vec2 Normalized(Vec2 v) {
    const float len = glm::length(v);
    return len > kDirectionEpsilon ? v / len : Vec2{0.0f};
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float dist = glm::length(delta);
    if (dist == 0.0f || (maxDistance >= 0.0f && dist <= maxDistance)) return target;
    return current + delta / dist * maxDistance;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    const Vec2 delta = target - current;
    const float dist = glm::length(delta);
    if (dist == 0.0f || (maxDistance >= 0.0f && dist <= maxDistance)) return target;
    return current + delta / dist * maxDistance;
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float len2 = glm::dot(v, v);
    if (len2 <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(len2));
}

Vec2 ClampMagnitude(Vec2 v, float maxLength) {
    const float len2 = glm::dot(v, v);
    if (len2 <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(len2));
}

float Angle(Vec3 from, Vec3 to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-15f || lt < 1e-15f) return 0.0f;
    return UnitAngleRadians(from / lf, to / lt) * kRad2Deg;
}

float Angle(Vec2 from, Vec2 to) {
    return Angle(Vec3{from, 0.0f}, Vec3{to, 0.0f});
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // glm's cross product has the usual component formula; in a left-handed frame that formula
    // still gives cross(forward, right) == up, which is exactly a positive turn about up.
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

float SignedAngle(Vec2 from, Vec2 to) {
    const float angle = Angle(from, to);
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float len2 = glm::dot(onNormal, onNormal);
    if (len2 < std::numeric_limits<float>::epsilon()) return Vec3{0.0f};
    return onNormal * (glm::dot(v, onNormal) / len2);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float len2 = glm::dot(planeNormal, planeNormal);
    if (len2 < std::numeric_limits<float>::epsilon()) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / len2);
}

Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kDirectionEpsilon || lb < kDirectionEpsilon) return LerpUnclamped(a, b, t);
    const Vec3 ua = a / la, ub = b / lb;
    const float length = la + (lb - la) * t;

    const float angle = UnitAngleRadians(ua, ub);
    if (angle < 1e-6f) return ua * length;

    Vec3 axis = glm::cross(ua, ub);
    const float axisLength = glm::length(axis);
    if (axisLength > 1e-6f) {
        axis /= axisLength;
    } else {
        // Opposite directions: every perpendicular axis is a shortest way; prefer turning about
        // up so that level directions stay level.
        axis = ProjectOnPlane(kUp, ua);
        if (glm::length(axis) < 1e-3f) axis = ProjectOnPlane(kRight, ua);
        axis = glm::normalize(axis);
    }
    // Rodrigues' rotation with the axis perpendicular to ua.
    const float turn = angle * t;
    const Vec3 direction = ua * std::cos(turn) + glm::cross(axis, ua) * std::sin(turn);
    return direction * length;
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

}  // namespace engine
