#pragma once
// VibrationManager: the one way into the haptics library. It keeps the player's on/off choice in
// the settings store and plays at most one haptic per frame; every operation is static. One
// component in the scene clears the frame's slot in its late step; without it only the first
// haptic after start-up would ever play.
//
// In a scene or prefab file:
//   {"type": "VibrationManager"}
#include "engine/core/Component.h"
#include "engine/platform/HapticKind.h"

// The presets, as callers name them (HapticKind::SoftImpact).
using HapticKind = engine::HapticKind;

class VibrationManager final : public engine::Component {
    JELLY_COMPONENT(VibrationManager)
public:
    // Settings key of the choice: int 1 on, 0 off; a missing key means on.
    static constexpr const char* IsVibrationOn = "IsVibrationOn";

    // Stores the choice (1 or 0), then switches the library; no explicit save.
    static void OnHapticStateChanged(bool isOn);
    // Switches the library only; the stored choice is left as it is.
    static void Init(bool isOn);
    // The frame's first request plays; later ones in the same frame are dropped, whatever they ask.
    static void Haptic(HapticKind type);

    static void OnStep() { Haptic(HapticKind::LightImpact); }
    static void OnHitTree() { Haptic(HapticKind::RigidImpact); }
    static void OnConsumeAxe() { Haptic(HapticKind::SoftImpact); }
    static void OnExchangeWood() { Haptic(HapticKind::RigidImpact); }
    static void OnConsumeWood() { Haptic(HapticKind::RigidImpact); }
    static void OnHitMultiplier() { Haptic(HapticKind::MediumImpact); }

    // Whether this frame's slot is taken (tools, tests).
    static bool IsHapticPlayedOnThisFrame() { return _isHapticPlayedOnThisFrame; }

protected:
    void LateUpdate() override;

private:
    // Intensity and sharpness 0..1; shares the frame's slot with Haptic.
    static void TransientHaptic(float intensity, float sharpness);

    static inline bool _isHapticPlayedOnThisFrame = false;
};
