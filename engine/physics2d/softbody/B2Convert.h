#pragma once
// Between the engine's vectors and Box2D's, in one place. Internal to the soft-body solver.
#include <box2d/b2_math.h>

#include "engine/math/Types.h"

namespace engine::soft::detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine::soft::detail
