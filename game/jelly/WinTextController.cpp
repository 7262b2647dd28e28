/*
 * Shows and hides a win message. Awake settles which component is the text and sets its sorting
 * order; ShowText picks a random string, enables the text and pulses this object's scale. The
 * running tween is kept in pulse_ so that a repeated call can finish it first.
 */
#include "game/jelly/WinTextController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Shortcuts.h"
#include "kit/utils/ListUtility.h"

void WinTextController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_winText", _winText);
    engine::Field(v, "_orderInLayer", _orderInLayer);
    engine::Field(v, "_winTexts", _winTexts);
}

void WinTextController::Awake() {
    // A file may name the text's object rather than the text itself: take the text beside it.
    if (_winText && !text())
        for (const auto& c : _winText->gameObject().components())
            if (dynamic_cast<engine::TextContent*>(c.get())) {
                _winText = c.get();
                break;
            }
    // Tested again after the search, so the warning appears only when the object holds no text at
    // all.
    if (_winText && !text())
        engine::log::Warning("WinTextController on '" + name() + "': _winText names a " +
                             std::string(_winText->Type().name) + ", not a text");
    if (auto* renderer = dynamic_cast<engine::Renderer*>(_winText.Get()))
        renderer->SetSortingOrder(_orderInLayer);
}

engine::tween::Tween WinTextController::ShowText() {
    if (engine::TextContent* label = text()) {
        if (!_winTexts.empty()) label->SetText(ListUtility::GetRandomValue(_winTexts));
        _winText->SetEnabled(true);
    }
    // Without this, a call in mid-pulse would take the half-grown scale as its start and return to
    // it.
    if (pulse_.tween.IsActive()) pulse_.tween.Kill(true);  // back at the scale it started from
    // Two yoyo loops go up to the pulse scale and back, so the pulse lasts twice the half
    // duration.
    pulse_.tween = engine::tween::Scale(transform(), engine::Vec3(kPulseScale), kPulseHalfDuration)
                       .SetLoops(2, engine::tween::LoopType::Yoyo);
    return pulse_.tween;
}

void WinTextController::HideText() {
    if (_winText) _winText->SetEnabled(false);
}
