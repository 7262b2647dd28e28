#pragma once
// One haptic the game asked for, as the haptics backends receive it.
#include "engine/platform/HapticKind.h"

namespace engine {

// How a haptic may be produced where the device has no haptic engine of its own.
struct HapticOptions {
    bool fallbackToVibration = false;  // a plain vibration on phones without haptics
    bool alsoRumble = false;           // a game-controller rumble on top of the device's own haptic
    int controllerId = -1;             // which controller; -1 is the first one connected

    bool operator==(const HapticOptions&) const = default;
};

struct HapticRequest {
    enum class Type { Preset, Transient };

    Type type = Type::Preset;
    HapticKind kind = HapticKind::None;  // presets only
    float intensity = 0.0f;              // transients only, 0..1
    float sharpness = 0.0f;              // transients only, 0 (dull) .. 1 (crisp)
    HapticOptions options;

    static HapticRequest Preset(HapticKind kind, HapticOptions options = {}) {
        HapticRequest r;
        r.kind = kind;
        r.options = options;
        return r;
    }
    static HapticRequest Transient(float intensity, float sharpness, HapticOptions options = {}) {
        HapticRequest r;
        r.type = Type::Transient;
        r.intensity = intensity;
        r.sharpness = sharpness;
        r.options = options;
        return r;
    }

    bool operator==(const HapticRequest&) const = default;
};

}  // namespace engine
