#include "engine/math/Rotation.h"

#include <cmath>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r + 0.0f;  // no -0
}
}  // namespace

Quat AngleAxis(float angleDegrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return kIdentity;
    return glm::angleAxis(angleDegrees * kDeg2Rad, axis / len);
}

Quat Euler(Vec3 d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Vec3 ToEuler(Quat q) {
    q = Normalized(q);
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // Entries of R = Ry(heading) * Rx(pitch) * Rz(roll):
    //   m12 = -sin p,  (m10, m11) = cos p * (sin r, cos r),  (m02, m22) = cos p * (sin h, cos h).
    const float m12 = 2.0f * (y * z - w * x);
    const float m10 = 2.0f * (x * y + w * z), m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m02 = 2.0f * (x * z + w * y), m22 = 1.0f - 2.0f * (x * x + y * y);
    const float cosPitch = std::hypot(m10, m11);
    const float pitch = std::atan2(-m12, cosPitch);

    float heading;
    if (cosPitch > 1e-5f) {
        heading = std::atan2(m02, m22);
    } else {
        // Gimbal lock: heading and roll turn about the same axis; put it all in heading.
        // There R's first row is (cos(h - r), sin(h - r), 0) for pitch +90 and its mirror for
        // -90, and -m20 / m00 read either as one angle.
        const float m20 = 2.0f * (x * z - w * y), m00 = 1.0f - 2.0f * (y * y + z * z);
        heading = std::atan2(-m20, m00);
    }
    // Roll from what is left once heading and pitch are undone. Near gimbal lock the heading
    // above is poorly conditioned; taking roll from the remainder absorbs its error, so the three
    // angles always rebuild q.
    const Quat rest = glm::inverse(glm::angleAxis(heading, kUp) * glm::angleAxis(pitch, kRight)) * q;
    const float roll = 2.0f * std::atan2(rest.z, rest.w);
    return {Wrap360(pitch * kRad2Deg), Wrap360(heading * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quat LookRotation(Vec3 direction, Vec3 up) {
    float len = glm::length(direction);
    if (len < 1e-12f) return kIdentity;
    Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: any right perpendicular to the direction will do.
        Vec3 seed = std::fabs(f.x) < 0.9f ? kRight : kForward;
        r = seed - f * glm::dot(f, seed);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-12f || lt < 1e-12f) return kIdentity;
    Vec3 a = from / lf, b = to / lt;
    // (1 + cos t, sin t * axis) normalised is the half-angle quaternion; unlike acos it keeps
    // its precision for tiny turns.
    const float w = 1.0f + glm::dot(a, b);
    if (w < 1e-6f) {
        // Opposite directions: turn half way round about up when `from` is level, else about
        // an axis perpendicular to it.
        Vec3 axis = kUp - a * glm::dot(a, kUp);
        if (glm::length(axis) < 1e-3f) axis = kRight - a * glm::dot(a, kRight);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    return glm::normalize(Quat{w, c.x, c.y, c.z});
}

float Angle(Quat a, Quat b) {
    // The angle of the relative rotation; atan2 stays accurate for small angles where acos of
    // the dot product would not.
    const Quat r = glm::inverse(Normalized(a)) * Normalized(b);
    const float s = glm::length(Vec3{r.x, r.y, r.z});
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-6f) return to;
    return SlerpUnclamped(from, to, glm::min(1.0f, maxDegrees / angle));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, glm::clamp(t, 0.0f, 1.0f));
}

Quat Normalized(Quat q) {
    float len = glm::length(q);
    return len < 1e-12f ? kIdentity : q / len;
}

AngleAndAxis ToAngleAxis(Quat q) {
    q = Normalized(q);
    const Vec3 v{q.x, q.y, q.z};
    const float s = glm::length(v);
    if (s < 1e-12f) return {0.0f, kRight};
    return {2.0f * std::atan2(s, q.w) * kRad2Deg, v / s};
}

}  // namespace engine
