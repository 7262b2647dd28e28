#pragma once
// Bilinear interpolation inside a four-cornered patch a, b, c, d (in that order round the edge):
// (u, v) = (0, 0) gives a, (1, 0) b, (1, 1) c, (0, 1) d. u and v are limited to 0..1.
//
//   const engine::Vec3 p = QuadraticLerp::Lerp(a, b, c, d, 0.5f, 0.5f);  // the middle
#include "engine/math/Types.h"

class QuadraticLerp {
public:
    static engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, float u,
                             float v);
};
