#pragma once
// Quaternion construction and decomposition in the engine's conventions (see Types.h).
#include "engine/math/Types.h"

namespace engine {

// Rotation of angleDegrees about axis (normalised here; a zero axis gives the identity).
Quat AngleAxis(float angleDegrees, Vec3 axis);
// Roll z about forward, then pitch x about right, then heading y about up.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}
// Inverse of Euler, each angle in [0, 360).
Vec3 ToEuler(Quat q);
// Forward along direction, up as near `up` as possible; identity for a zero direction.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);
// Smallest rotation taking direction `from` onto `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
// Angle in degrees between two rotations, 0..180.
float Angle(Quat a, Quat b);
// Rotate toward `to` by at most maxDegrees.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
Quat Slerp(Quat a, Quat b, float t);  // t clamped to 0..1, shortest way
Quat SlerpUnclamped(Quat a, Quat b, float t);
Quat Normalized(Quat q);  // identity for a zero quaternion

// Angle in degrees, 0..360, and unit axis of q: AngleAxis(degrees, axis) rebuilds q. The identity
// gives 0 about right. A q with negative w reads as more than 180 degrees; negate it first for
// the short way.
struct AngleAndAxis {
    float degrees;
    Vec3 axis;
};
AngleAndAxis ToAngleAxis(Quat q);

// The opposite rotation (for a unit q, its conjugate).
inline Quat Inverse(Quat q) {
    return glm::inverse(q);
}
// 4-component dot product; its sign tells whether two quaternions lie on the same hemisphere.
inline float Dot(Quat a, Quat b) {
    return glm::dot(a, b);
}

inline Vec3 Rotate(Quat q, Vec3 v) {
    return q * v;
}

}  // namespace engine
