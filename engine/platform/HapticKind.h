/*
 * Defines the haptic presets as fixed numbers and gives the name of each as text.
 */
#pragma once
// The haptic presets, in the order and with the values the game and the kit pass around.
#include <string_view>

namespace engine {

// None is 9, not 0, so a zero-initialised kind means Selection.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

constexpr std::string_view ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
        case HapticKind::None:
            return "None";
    }
    // Reached only by a number cast to the enum that matches no preset, such as 12. Without a
    // default label, compilers can warn when a new preset lacks a case.
    return "?";
}

}  // namespace engine
