#pragma once
// 4x4 matrices for placing objects: column vectors, M * p transforms p, so M1 * M2 applies M2
// first, like quaternions.
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/math/Types.h"

namespace engine {

// Scales, then rotates, then translates: the local-to-parent matrix of a transform.
inline Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Mat4 m{1.0f};
    m[0] = Vec4{r[0] * scale.x, 0.0f};
    m[1] = Vec4{r[1] * scale.y, 0.0f};
    m[2] = Vec4{r[2] * scale.z, 0.0f};
    m[3] = Vec4{translation, 1.0f};
    return m;
}

// The inverse of TRS(translation, rotation, scale), built directly (no general inversion); a
// zero scale component maps that axis to zero instead of dividing by it. With unit scale this is
// the view matrix of a camera placed at translation with that rotation.
inline Mat4 InverseTRS(Vec3 translation, Quat rotation, Vec3 scale) {
    const auto inv = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    const glm::mat3 rt = glm::transpose(glm::mat3_cast(rotation));
    glm::mat3 m3;
    // S^-1 * R^T: row i of R^T scaled by 1 / scale[i].
    for (int col = 0; col < 3; ++col)
        m3[col] = Vec3{rt[col].x * inv(scale.x), rt[col].y * inv(scale.y), rt[col].z * inv(scale.z)};
    Mat4 m{m3};
    m[3] = Vec4{-(m3 * translation), 1.0f};
    return m;
}

// Inverse of a matrix made of rotation, scale and translation only (cheaper and steadier than
// a general inverse).
inline Mat4 InverseAffine(const Mat4& m) {
    return glm::affineInverse(m);
}
inline Mat4 Inverse(const Mat4& m) {
    return glm::inverse(m);
}

// A point: translation applies.
inline Vec3 TransformPoint(const Mat4& m, Vec3 p) {
    return Vec3{m * Vec4{p, 1.0f}};
}
// A direction or offset: translation does not apply, scale does.
inline Vec3 TransformVector(const Mat4& m, Vec3 v) {
    return Vec3{m * Vec4{v, 0.0f}};
}

}  // namespace engine
