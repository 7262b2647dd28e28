#pragma once
// Offsets of punch and shake tweens at a given progress. Both start and end at zero offset, so
// the animated value always comes back exactly to where it started.
#include <cstdint>

#include "engine/math/Types.h"

namespace engine::tween {

// A punch toward `punch` that swings back and forth `vibrato` times (half oscillations) and dies
// down linearly. `elasticity` (0..1) is how far each swing goes back past the base: 0 stays on
// the punch's side, 1 swings as far back as forward.
Vec3 PunchOffset(Vec3 punch, float progress, float vibrato, float elasticity);

// A jitter of `vibrato` random jolts within +-strength per axis, joined by straight moves.
// `randomness` (degrees, 0..180): 0 jolts back and forth along the strength vector, 180 picks any
// direction. With `fadeOut` the jolts shrink toward the end. The same `seed` gives the same path.
Vec3 ShakeOffset(Vec3 strength, float progress, float vibrato, float randomness, bool fadeOut,
                 std::uint32_t seed);

}  // namespace engine::tween
