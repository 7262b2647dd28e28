/*
 * Computes eased fractions with plain arithmetic and no stored state. Evaluate settles the two
 * ends and the default shape value, then switches to the curve's formula, with bounce and elastic
 * curves handled by the helpers above it. In-out curves other than sine split at t = 0.5: the
 * first half plays the in shape up to 0.5, and the second remaps t and plays the out shape from
 * there to 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, each centred on its own span and raised so that neighbours
// meet at 1. As k is 2.75 squared, the first reaches 1 at t = 1/2.75, and the second starts there
// with 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InBounce(float t) {
    // Runs the out curve backwards and upside down, so the small bounces come first.
    return 1.0f - OutBounce(1.0f - t);
}

// The phase shift that makes the oscillation start at rest for the given amplitude.
float ElasticShift(float& amplitude, float period) {
    // Raises the caller's amplitude as well, since asin(1 / amplitude) has no value below 1. A
    // quarter period is what the general formula gives at amplitude 1; amplitude 2 gives a
    // twelfth.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    if (period == 0.0f) period = 0.3f;
    const float s = ElasticShift(amplitude, period);
    // With t now in -1..0 the envelope grows from 2^-10 to 1. At t = 0 the shift makes the sine -1
    // / amplitude, so the result lands on 1.
    t -= 1.0f;
    return -(amplitude * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (period == 0.0f) period = 0.3f;
    const float s = ElasticShift(amplitude, period);
    // The same shift makes the first term -1 at t = 0, so the curve starts at 0 and its swings
    // around 1 die away.
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (period == 0.0f) period = 0.3f * 1.5f;
    const float s = ElasticShift(amplitude, period);
    // Maps progress to -1..1. Both branches give 0.5 at t = 0, so the halves join without a jump.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (amplitude * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / period));
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1.0f;
}

}  // namespace

// Nothing clamps t, so callers must keep it in 0..1: above 1, InCirc would take the root of a
// negative number and return NaN.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are pinned so that every curve starts and lands exactly.
    if (t == 0.0f) return 0.0f;
    // Without this OutExpo would stop at 1 - 2^-10, about 0.999.
    if (t == 1.0f) return 1.0f;
    // An exact match with the marker, so passing -1 explicitly also selects the default.
    if (overshootOrAmplitude == kCurveDefault) {
        const bool elastic =
            ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
        overshootOrAmplitude = elastic ? kDefaultAmplitude : kDefaultOvershoot;
    }
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Stretches the second half back to 0..1: t = 0.75 becomes 0.5 and yields 0.875.
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Here the second half maps to -1..0, so the cube is negative and fades to 0: t = 0.75
            // becomes -0.5 and yields 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (2.0f * t - 1.0f)));
        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            t = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 with the default overshoot.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            // Each half is scaled to half height, which would halve the overshoot too. The larger
            // factor keeps it near 10 % for the default.
            const float k = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((k + 1.0f) * t - k));
            t -= 2.0f;
            return 0.5f * (t * t * ((k + 1.0f) * t + k) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only when ease holds a number outside the enumerators.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    constexpr auto& names = EnumNames<Ease>::names;
    // The name table is indexed by enumerator value, so it must keep the enum's order. A value
    // past its end gives "?".
    return i < std::size(names) ? names[i] : std::string_view{"?"};
}

}  // namespace engine::tween
