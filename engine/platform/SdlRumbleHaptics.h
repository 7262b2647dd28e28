#pragma once
// Haptics on desktop: a desktop has no haptic engine of its own, so a connected game controller stands
// in for it and each haptic that asks for a game-controller rumble (HapticOptions::alsoRumble)
// becomes one rumble pulse. A haptic that asks for none, without a controller, or without SDL's game
// controller subsystem, nothing happens.
#include <cstdint>
#include <vector>

#include "engine/platform/HapticsSink.h"

namespace engine {

// One rumble: motor strengths 0..1 (low = the heavy motor, high = the light buzzing one) for a time.
struct RumblePulse {
    float low = 0.0f;
    float high = 0.0f;
    uint32_t milliseconds = 0;

    bool operator==(const RumblePulse&) const = default;
};

class SdlRumbleHaptics final : public HapticsSink {
public:
    SdlRumbleHaptics() = default;
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    void Play(const HapticRequest& request) override;

    // The pulse a request becomes; a zero pulse plays nothing (HapticKind::None).
    static RumblePulse PulseFor(const HapticRequest& request);

private:
    // SDL instance ids of the controllers this sink opened itself (and so closes).
    std::vector<int32_t> opened_;
};

}  // namespace engine
