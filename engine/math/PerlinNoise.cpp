#include "engine/math/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The lattice hash: a permutation of 0..255, shuffled once at compile time from a fixed seed
// and stored twice so that p[p[x] + y] needs no wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 255; i > 0; --i) {
        // splitmix64 step
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const int j = static_cast<int>(z % static_cast<uint64_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Cell index wrapped on 256 (the noise repeats every 256 units). fmod is exact, so huge and
// negative coordinates wrap without an out-of-range integer conversion.
int Cell(float floored) {
    float m = std::fmod(floored, 256.0f);
    if (m < 0.0f) m += 256.0f;
    return static_cast<int>(m) & 255;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Dot product of the offset (x, y) with one of eight gradients: the four axes and the four
// diagonals, picked by the hash.
float Gradient(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = Cell(fx), yi = Cell(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);

    const int a = kPerm[xi] + yi, b = kPerm[xi + 1] + yi;
    const float n00 = Gradient(kPerm[a], dx, dy);
    const float n10 = Gradient(kPerm[b], dx - 1.0f, dy);
    const float n01 = Gradient(kPerm[a + 1], dx, dy - 1.0f);
    const float n11 = Gradient(kPerm[b + 1], dx - 1.0f, dy - 1.0f);

    const float signedNoise = Mix(Mix(n00, n10, u), Mix(n01, n11, u), v);  // within -1..1
    const float value = 0.5f + 0.5f * signedNoise;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace engine
