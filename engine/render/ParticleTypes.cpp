/*
 * Evaluates value and colour curves by scanning for the first key at or after t and blending from
 * the key before it; beyond either end the outermost key holds.
 */
#include "engine/render/ParticleTypes.h"

namespace engine {

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().value;
    // Two keys at the same time make a step: with values 1 and 3 at 0.5, t = 0.5 gives 1 and
    // anything later starts from 3.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    return keys.back().value;
}

Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::kWhite;
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? a.color + (b.color - a.color) * ((t - a.time) / span) : b.color;
        }
    return keys.back().color;
}

}  // namespace engine
