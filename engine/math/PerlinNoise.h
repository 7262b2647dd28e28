#pragma once
// Two-dimensional gradient noise (Ken Perlin's improved noise: quintic fade, hashed gradients).

namespace engine {

// Smooth noise at (x, y), in [0, 1] (clamped there). It is 0.5 on every integer lattice point and
// varies on a scale of one unit; most values lie well inside the range (measured extremes about
// 0.0 and 1.0, typical spread 0.3..0.7). The permutation is fixed, so the same point gives the same
// value in every run and on every machine; offset the coordinates to decorrelate two users.
// 2 * PerlinNoise(x, y) - 1 gives signed noise centred on 0.
float PerlinNoise(float x, float y);

}  // namespace engine
