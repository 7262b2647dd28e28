#pragma once
// FloatRange: a closed interval of floats, usually a tunable field set per scene (a camera's
// height limits, a random delay). The two-value constructor never leaves max below min.
//
//   FloatRange height{2, 6};
//   const float y = std::clamp(wanted, height.min, height.max);
#include "engine/core/Fields.h"

struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr explicit FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_ < min_ ? min_ : max_) {}

    float Min() const { return min; }
    float Max() const { return max; }
    float Avg() const { return (min + max) * 0.5f; }
    // Uniform in min..max, both ends included, from the engine's global random source.
    float RandomValueInRange() const;

    // min + t * (max - min), with t limited to 0..1.
    float Lerp(float t) const;
    // Where value lies in the range, limited to 0..1; 0 for an empty-width range.
    float InverseLerp(float value) const;
    bool IsInRange(float value) const { return min <= value && value <= max; }
    float Clamp(float value) const { return value < min ? min : (value > max ? max : value); }

    void Reflect(engine::FieldVisitor& v) {
        engine::Field(v, "min", min);
        engine::Field(v, "max", max);
    }

    friend constexpr bool operator==(const FloatRange&, const FloatRange&) = default;
};
