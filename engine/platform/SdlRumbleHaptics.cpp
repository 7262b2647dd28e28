#include "engine/platform/SdlRumbleHaptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Short pulses for impacts, longer ones for notifications; "rigid" leans on the light motor for a
// crisp tick, "soft" on the heavy one for a dull thud.
RumblePulse PresetPulse(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.0f, 0.25f, 20};
        case HapticKind::Success:
            return {0.3f, 0.6f, 120};
        case HapticKind::Warning:
            return {0.5f, 0.5f, 150};
        case HapticKind::Failure:
            return {0.8f, 0.6f, 220};
        case HapticKind::LightImpact:
            return {0.15f, 0.35f, 30};
        case HapticKind::MediumImpact:
            return {0.35f, 0.55f, 40};
        case HapticKind::HeavyImpact:
            return {0.7f, 0.8f, 60};
        case HapticKind::RigidImpact:
            return {0.2f, 0.9f, 25};
        case HapticKind::SoftImpact:
            return {0.5f, 0.15f, 50};
        case HapticKind::None:
            return {};
    }
    return {};
}

Uint16 Motor(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

}  // namespace

RumblePulse SdlRumbleHaptics::PulseFor(const HapticRequest& request) {
    if (request.type == HapticRequest::Type::Preset) return PresetPulse(request.kind);
    const float i = std::clamp(request.intensity, 0.0f, 1.0f);
    const float s = std::clamp(request.sharpness, 0.0f, 1.0f);
    if (i <= 0.0f) return {};
    return {i * (1.0f - s), i * s, 30};
}

void SdlRumbleHaptics::Play(const HapticRequest& request) {
    // A rumble is all a desktop can give, and only the caller may ask for one: a haptic that said
    // "no game-controller rumble" plays nothing here.
    if (!request.options.alsoRumble) return;
    const RumblePulse pulse = PulseFor(request);
    if (pulse.milliseconds == 0) return;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;

    // The n-th connected game controller, counting only joysticks SDL knows as controllers.
    const int wanted = std::max(request.options.controllerId, 0);
    int seen = 0;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (!SDL_IsGameController(device)) continue;
        if (seen++ != wanted) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
        if (!controller) {
            controller = SDL_GameControllerOpen(device);
            if (!controller) return;
            opened_.push_back(id);
        }
        SDL_GameControllerRumble(controller, Motor(pulse.low), Motor(pulse.high), pulse.milliseconds);
        return;
    }
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // By instance id: after SDL_Quit the handles are gone and the lookup finds nothing to close.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int32_t id : opened_)
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(c);
}

}  // namespace engine
