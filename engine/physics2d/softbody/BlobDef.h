#pragma once
#include <cstdint>

#include "engine/math/Types.h"
#include "engine/physics2d/softbody/BlobFilter.h"

namespace engine::soft {

// Everything a blob is made from. Lengths in world units (metres), mass in kilograms, time in
// seconds, angles in degrees.
struct BlobDef {
    Vec2 center{0.0f, 0.0f};
    float radius = 0.5f;  // of the ring at rest; the surface reaches the world's skin beyond it
    int points = 16;      // ring points, 6 to 64
    float angle = 0.0f;   // degrees; turns the rest shape, so point i sits at angle + 360 i / points
    float mass = 1.0f;    // of the whole blob, spread evenly over its points
    Vec2 velocity{0.0f, 0.0f};

    // 0 firm .. 1 soft: how far the blob gives before its rest shape pulls it back.
    float softness = 0.5f;
    // Coulomb coefficient; mixed with a fixture's own as Box2D mixes two fixtures (geometric mean)
    // and with another blob's likewise.
    float friction = 0.4f;
    // Rate (1/s) at which wobble dies out; motion of the blob as a whole is not damped.
    float damping = 2.0f;
    float gravityScale = 1.0f;  // times the b2World's gravity

    BlobFilter filter;
    uint64_t userData = 0;
};

}  // namespace engine::soft
