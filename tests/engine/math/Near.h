#pragma once
// Tolerant comparisons of maths values that print both sides on failure.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Types.h"

// GLM types print through argument-dependent lookup, so the printers live in its namespace.
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const vec2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const vec3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace engine {

inline ::testing::AssertionResult Near(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

}  // namespace engine
