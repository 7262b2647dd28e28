#pragma once
// The haptics service: one global on/off switch in front of a backend. With the switch off nothing
// reaches the backend. The default backend rumbles a connected game controller (SdlRumbleHaptics).
#include "engine/platform/HapticKind.h"
#include "engine/platform/HapticRequest.h"
#include "engine/platform/HapticsSink.h"

namespace engine {

class Haptics {
public:
    // On at start-up.
    static void SetActive(bool active);
    static bool Active();

    static void Play(HapticKind kind, HapticOptions options = {});
    // A single tap; `intensity` and `sharpness` are clamped to 0..1.
    static void PlayTransient(float intensity, float sharpness, HapticOptions options = {});

    // Sends haptics to `sink` while it lives (tests, other devices); not owned.
    class SinkOverride {
    public:
        explicit SinkOverride(HapticsSink& sink);
        ~SinkOverride();
        SinkOverride(const SinkOverride&) = delete;
        SinkOverride& operator=(const SinkOverride&) = delete;

    private:
        HapticsSink* previous_;
    };

private:
    static void Send(const HapticRequest& request);
};

}  // namespace engine
