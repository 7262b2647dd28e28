#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Update() {
    Selectable::Update();
    // Eases toward the target in real time, so the feedback also plays while the game is paused;
    // about 60 ms to settle.
    const float target = isPressed() ? pressedScale_ : 1.0f;
    const float k = 1.0f - std::exp(-Time::UnscaledDeltaTime() / 0.02f);
    scale_ += (target - scale_) * k;
    if (std::abs(target - scale_) < 1e-4f) scale_ = target;
}

void Button::OnDisable() {
    Selectable::OnDisable();
    scale_ = 1;
}

}  // namespace engine
