#pragma once
// Seedable pseudo-random source (PCG32). The same seed gives the same sequence in every run and
// with every standard library: the integers are bit-exact, the floats differ at most by the last
// bit of the platform's sin/cos/sqrt.
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

class Random {
public:
    // A source with a fixed seed; Default() is the one seeded from the machine.
    explicit Random(uint64_t seed);

    // The process-wide source. Seeded from the machine's entropy on first use unless someone
    // calls Default().SetSeed(s) first (the --seed option does). Main thread only.
    static Random& Default();

    // Restarts the sequence: after SetSeed(s) the source draws exactly what Random(s) draws.
    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // A new independent source seeded from this one: fixed whenever this source's seed is.
    Random Fork();

    uint32_t NextUInt();

    // Uniform integer in [min, max): max is excluded. Returns min when max <= min.
    int Range(int min, int max);
    // Uniform float between min and max, both included (either order).
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float Value();

    // Uniform point in the disc of radius 1 (boundary included).
    Vec2 InsideUnitCircle();
    // Uniform direction.
    Vec3 OnUnitSphere();
    // Uniform point in the ball of radius 1 (boundary included).
    Vec3 InsideUnitSphere();
    // Uniform orientation.
    Quat Rotation();

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

}  // namespace engine
