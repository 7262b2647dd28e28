#pragma once
// Scalar helpers: clamping, interpolation, wrapping and angle arithmetic (degrees).
#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// a + (b - a) * t with t limited to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Where value lies between a and b, limited to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Steps current toward target by at most maxDelta; never passes the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length] with a floor-based modulo, so negative t wraps upward. length > 0.
inline float Repeat(float t, float length) {
    assert(length > 0.0f && "Repeat needs a positive length");
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Runs t back and forth between 0 and length. length > 0.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Interpolates angles the short way round; t limited to 0..1. The result is not wrapped.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// MoveTowards for angles: takes the short way round and lands exactly on the target.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Equal within a relative 1e-6 (with a tiny absolute floor): for values that should be equal
// but went through different arithmetic. Near zero it is strict, so compare against an explicit
// tolerance when a result is expected to vanish.
inline bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

// Eases from `from` to `to` with zero slope at both ends (Hermite 3t² - 2t³); t limited to 0..1.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), like the default floating-point rounding.
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace engine
