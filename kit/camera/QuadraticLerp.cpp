/*
 * Blends along edge a-b and the opposite edge d-c by u, then between those two points by v.
 */
#include "kit/camera/QuadraticLerp.h"

#include "engine/math/Scalar.h"

engine::Vec3 QuadraticLerp::Lerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, float u,
                                 float v) {
    u = engine::Clamp01(u);
    v = engine::Clamp01(v);
    const engine::Vec3 p = a + (b - a) * u;
    const engine::Vec3 q = d + (c - d) * u;
    return p + (q - p) * v;
}
