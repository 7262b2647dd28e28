#pragma once
// A half-line in world space: origin plus a direction (unit length when made by a camera).
#include "engine/math/Types.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
