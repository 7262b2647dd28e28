#pragma once
// Vector helpers in the engine's conventions (see Types.h). Angles are degrees.
#include "engine/math/Scalar.h"
#include "engine/math/Types.h"

namespace engine {

// Lengths at or below this count as zero when a direction is needed.
inline constexpr float kDirectionEpsilon = 1e-5f;

inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(b - a);
}
inline float Distance(Vec2 a, Vec2 b) {
    return glm::length(b - a);
}

// Unit vector along v, or zero when v is too short to have a direction.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);

// t limited to 0..1.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Steps current toward target by at most maxDistance; never passes the target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);

// v shortened to maxLength if it is longer; direction kept.
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec2 ClampMagnitude(Vec2 v, float maxLength);

// Unsigned angle between two directions, 0..180; 0 when either is zero.
float Angle(Vec3 from, Vec3 to);
float Angle(Vec2 from, Vec2 to);

// Angle from `from` to `to` about `axis`, -180..180: positive when turning `from` toward `to`
// is a positive turn about the axis (about up, +Z toward +X).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// 2D: counter-clockwise positive (+X toward +Y).
float SignedAngle(Vec2 from, Vec2 to);

// Component of v along onNormal (any length; zero normal gives zero).
Vec3 Project(Vec3 v, Vec3 onNormal);
// v with its component along planeNormal removed.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);

// Mirror of `direction` off a surface with unit normal `normal`.
inline Vec3 Reflect(Vec3 direction, Vec3 normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}
inline Vec2 Reflect(Vec2 direction, Vec2 normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

// Turns a toward b along the great circle while the length goes linearly from |a| to |b|.
// Opposite directions turn about an axis perpendicular to a (about up when a is level).
// t limited to 0..1.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);

}  // namespace engine
