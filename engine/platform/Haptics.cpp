/*
 * Turns haptic calls into requests and hands them to the current sink. Preset and transient calls
 * meet in Send, which tests the switch before choosing a sink, so the device backend is not even
 * created while haptics are off.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SdlRumbleHaptics.h"

namespace engine {

namespace {

bool g_active = true;
HapticsSink* g_override = nullptr;

HapticsSink& CurrentSink() {
    if (g_override) return *g_override;
    // Never destroyed: a haptic asked for while statics go away at exit must not touch a dead object.
    static SdlRumbleHaptics* device = new SdlRumbleHaptics();
    return *device;
}

float Unit(float v) {
    // NaN compares false with both bounds, so clamp would hand it back unchanged.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void Haptics::SetActive(bool active) {
    g_active = active;
}
bool Haptics::Active() {
    return g_active;
}

void Haptics::Play(HapticKind kind, HapticOptions options) {
    Send(HapticRequest::Preset(kind, options));
}

void Haptics::PlayTransient(float intensity, float sharpness, HapticOptions options) {
    Send(HapticRequest::Transient(Unit(intensity), Unit(sharpness), options));
}

void Haptics::Send(const HapticRequest& request) {
    if (!g_active) return;
    CurrentSink().Play(request);
}

// Keeping the previous sink lets overrides nest, provided they end in reverse order.
Haptics::SinkOverride::SinkOverride(HapticsSink& sink) : previous_(g_override) {
    g_override = &sink;
}
Haptics::SinkOverride::~SinkOverride() {
    g_override = previous_;
}

}  // namespace engine
