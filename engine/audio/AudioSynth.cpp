#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
namespace {

constexpr float kRate = float(AudioSynth::kSampleRate);

// A small fixed-seed noise source: the same sound on every run and every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {  // -1 to 1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Short fades at both ends, so that a clip never clicks on its own (the fade in is kept short
// not to blunt the attack), then scales the loudest sample to `peak`.
void Finish(std::vector<float>& s, float peak) {
    const std::size_t fadeIn = std::min<std::size_t>(s.size() / 4, 16);
    const std::size_t fadeOut = std::min<std::size_t>(s.size() / 4, 64);
    for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= float(i) / float(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= float(i) / float(fadeOut);
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

std::vector<float> Buffer(float seconds) {
    return std::vector<float>(std::size_t(seconds * kRate));
}

}  // namespace

AudioClip AudioSynth::BubblePop() {
    std::vector<float> s = Buffer(0.16f);
    Noise noise(0x5eed1u);
    float phase = 0;
    float lowPassed = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        // The pitch sweeps up quickly, like the skin of a bubble snapping back.
        const float freq = 380.0f * std::pow(3.2f, std::min(t / 0.09f, 1.0f));
        phase += 2 * kPi * freq / kRate;
        const float attack = std::min(t / 0.004f, 1.0f);
        const float body = attack * std::exp(-t / 0.045f);
        lowPassed += 0.35f * (noise.Next() - lowPassed);
        const float breath = lowPassed * std::exp(-t / 0.008f);
        s[i] = std::sin(phase) * body + 0.6f * breath;
    }
    Finish(s, 0.8f);
    return AudioClip::FromSamples("bubble pop", std::move(s), kSampleRate);
}

AudioClip AudioSynth::Explosion() {
    std::vector<float> s = Buffer(1.3f);
    Noise noise(0xb00bu);
    float lowPassed = 0, lowPassed2 = 0;
    float thumpPhase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        // A two-pole low-pass whose corner falls from bright to dull as the blast dies away.
        const float cutoff = 200.0f + 3800.0f * std::exp(-t / 0.18f);
        const float a = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
        lowPassed += a * (noise.Next() - lowPassed);
        lowPassed2 += a * (lowPassed - lowPassed2);
        const float attack = std::min(t / 0.006f, 1.0f);
        const float rumble = lowPassed2 * attack * std::exp(-t / 0.35f);
        const float thumpFreq = 35.0f + 45.0f * std::exp(-t / 0.12f);
        thumpPhase += 2 * kPi * thumpFreq / kRate;
        const float thump = std::sin(thumpPhase) * attack * std::exp(-t / 0.2f);
        s[i] = 2.5f * rumble + 0.7f * thump;
    }
    Finish(s, 0.9f);
    return AudioClip::FromSamples("explosion", std::move(s), kSampleRate);
}

AudioClip AudioSynth::Click() {
    std::vector<float> s = Buffer(0.025f);
    Noise noise(0xc11cu);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float tone = std::sin(2 * kPi * 2200.0f * t) * std::exp(-t / 0.006f);
        s[i] = tone + 0.25f * noise.Next() * std::exp(-t / 0.002f);
    }
    Finish(s, 0.6f);
    return AudioClip::FromSamples("click", std::move(s), kSampleRate);
}

}  // namespace engine
