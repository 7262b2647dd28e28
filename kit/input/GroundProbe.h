#pragma once
// The ground test and the release stop shared by the character movers.
#include "engine/core/Layers.h"
#include "engine/math/Types.h"

namespace engine {
class Rigidbody;
}

// Whether a line from 0.9 below `position` down by a further `length` hits anything on `layers`.
bool IsGroundedBelow(engine::Vec3 position, float length, engine::LayerMask layers);
// All velocity to zero when grounded, all but the fall when not; no spin either way.
void StopBody(engine::Rigidbody& body, bool grounded);
