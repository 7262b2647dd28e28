#pragma once
// One haptic the game asked for, as the haptics backends receive it.
#include "engine/platform/HapticKind.h"

namespace engine {

// How a haptic may be produced where the device has no haptic engine of its own.
struct HapticOptions {
    bool fallbackToVibration = false;  // a plain vibration on phones without haptics
    bool alsoRumble = false;           // a game-controller rumble on top of the device's own haptic
    int controllerId = -1;             // which controller; -1 is the first one connected
};

struct HapticRequest {
    enum class Type { Preset, Transient };

    Type type = Type::Preset;
    HapticKind kind = HapticKind::None;  // presets only
    float intensity = 0.0f;              // transients only, 0..1
    float sharpness = 0.0f;              // transients only, 0 (dull) .. 1 (crisp)
    HapticOptions options;

    bool operator==(const HapticRequest&) const = default;
};

}  // namespace engine
