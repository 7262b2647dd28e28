/*
 * Draws random values and converts between a range's values and their 0..1 positions.
 */
#include "kit/utils/FloatRange.h"

#include "engine/math/Random.h"
#include "engine/math/Scalar.h"

float FloatRange::RandomValueInRange() const {
    return engine::Random::Default().Range(min, max);
}

float FloatRange::Lerp(float t) const {
    return min + engine::Clamp01(t) * (max - min);
}

float FloatRange::InverseLerp(float value) const {
    // Equal ends would make the division below 0 / 0 or infinite.
    if (min == max) return 0;
    return engine::Clamp01((value - min) / (max - min));
}
