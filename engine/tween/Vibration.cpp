#include "engine/tween/Vibration.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

// A well-mixed value in -1..1 for (seed, key, axis), with no state to carry.
float Noise(std::uint32_t seed, std::uint32_t key, std::uint32_t axis) {
    std::uint32_t h = seed * 0x9E3779B1u ^ (key + 0x7F4A7C15u) * 0x85EBCA77u ^ (axis + 1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

// The jolt at key k (1..keys-1): alternating along the strength vector, blended toward a random
// direction by `randomness`.
Vec3 Jolt(Vec3 strength, int k, int keys, float randomness, bool fadeOut, std::uint32_t seed) {
    const float side = (k % 2 == 1) ? 1.0f : -1.0f;
    const auto key = static_cast<std::uint32_t>(k);
    const Vec3 random{Noise(seed, key, 0), Noise(seed, key, 1), Noise(seed, key, 2)};
    const float blend = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    const Vec3 direction = glm::mix(Vec3{side}, random, blend);
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(keys) : 1.0f;
    return strength * direction * fade;
}

}  // namespace

Vec3 PunchOffset(Vec3 punch, float progress, float vibrato, float elasticity) {
    if (progress <= 0.0f || progress >= 1.0f) return Vec3{0};
    float wave = std::sin(progress * std::max(vibrato, 1.0f) * 3.14159265358979f);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (wave * (1.0f - progress));
}

Vec3 ShakeOffset(Vec3 strength, float progress, float vibrato, float randomness, bool fadeOut,
                 std::uint32_t seed) {
    if (progress <= 0.0f || progress >= 1.0f) return Vec3{0};
    // Keys 0 and `keys` are the rest position; the jolts sit in between.
    const int keys = std::max(2, static_cast<int>(std::lround(vibrato)) + 1);
    const float at = progress * static_cast<float>(keys);
    const int k = std::min(static_cast<int>(at), keys - 1);
    const float f = at - static_cast<float>(k);
    const Vec3 a = k == 0 ? Vec3{0} : Jolt(strength, k, keys, randomness, fadeOut, seed);
    const Vec3 b = k + 1 >= keys ? Vec3{0} : Jolt(strength, k + 1, keys, randomness, fadeOut, seed);
    return glm::mix(a, b, f);
}

}  // namespace engine::tween
