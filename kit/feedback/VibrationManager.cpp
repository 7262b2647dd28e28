#include "kit/feedback/VibrationManager.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/SettingsStore.h"

namespace {
// Device haptics only: no plain-vibration fallback, no controller rumble, the default controller.
constexpr engine::HapticOptions kPresetOptions{false, false, -1};
}  // namespace

void VibrationManager::OnHapticStateChanged(bool isOn) {
    engine::SettingsStore::Global().SetInt(IsVibrationOn, isOn ? 1 : 0);
    engine::Haptics::SetActive(isOn);
}

void VibrationManager::Init(bool isOn) {
    engine::Haptics::SetActive(isOn);
}

void VibrationManager::Haptic(HapticKind type) {
    if (_isHapticPlayedOnThisFrame) return;
    // The slot is taken before the library is asked, even when haptics are off: the frame's
    // first request owns it either way.
    _isHapticPlayedOnThisFrame = true;
    engine::Haptics::Play(type, kPresetOptions);
}

void VibrationManager::TransientHaptic(float intensity, float sharpness) {
    if (_isHapticPlayedOnThisFrame) return;
    _isHapticPlayedOnThisFrame = true;
    engine::Haptics::PlayTransient(intensity, sharpness, kPresetOptions);
}

void VibrationManager::LateUpdate() {
    _isHapticPlayedOnThisFrame = false;
}
