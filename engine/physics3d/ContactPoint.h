#pragma once
#include "engine/math/Types.h"

namespace engine {

// One point of a 3D contact, in world space.
struct ContactPoint {
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};  // unit, from the other party toward the side receiving the report
    float separation = 0.0f;        // negative when the two overlap
};

}  // namespace engine
