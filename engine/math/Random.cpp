#include "engine/math/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t MachineSeed() {
    // random_device may be deterministic on some platforms; mixing in the clock keeps two runs
    // apart there as well.
    std::random_device device;
    const uint64_t entropy = (static_cast<uint64_t>(device()) << 32) | device();
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix64(entropy ^ ticks);
}

constexpr float kTwoPi = 2.0f * kPi;
}  // namespace

Random::Random(uint64_t seed) {
    SetSeed(seed);
}

Random& Random::Default() {
    static Random source(MachineSeed());
    return source;
}

void Random::SetSeed(uint64_t seed) {
    // Seeding as in the PCG reference (pcg32_srandom), with the stream chosen from the seed so
    // that nearby seeds also differ in stream.
    seed_ = seed;
    state_ = 0;
    increment_ = (SplitMix64(seed) << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

Random Random::Fork() {
    const uint64_t high = NextUInt();
    return Random((high << 32) | NextUInt());
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((~rot + 1u) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Reject the low values that would make some results one draw more likely than others.
    const uint32_t threshold = (~span + 1u) % span;
    for (;;) {
        const uint32_t r = NextUInt();
        if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + r % span);
    }
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding in the line above may step a hair past an end.
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Value() {
    // 24 random bits: every float step of [0, 1] at that precision, both ends reachable.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

Vec2 Random::InsideUnitCircle() {
    // Polar form with a square-rooted radius: uniform over the area, always two draws.
    const float radius = std::sqrt(Value());
    const float angle = kTwoPi * Value();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Random::OnUnitSphere() {
    // Archimedes: z uniform in [-1, 1] with a uniform longitude covers the sphere evenly.
    const float z = 2.0f * Value() - 1.0f;
    const float angle = kTwoPi * Value();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Quat Random::Rotation() {
    // Shoemake's uniform unit quaternion from three uniform numbers.
    const float u1 = Value(), u2 = kTwoPi * Value(), u3 = kTwoPi * Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat{b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)});
}

}  // namespace engine
