#include "game/jelly/WinTextController.h"

#include "engine/tween/Shortcuts.h"
#include "kit/utils/ListUtility.h"

void WinTextController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_winText", _winText);
    engine::Field(v, "_orderInLayer", _orderInLayer);
    engine::Field(v, "_winTexts", _winTexts);
}

void WinTextController::Awake() {
    if (_winText) _winText->SetSortingOrder(_orderInLayer);
}

engine::tween::Tween WinTextController::ShowText() {
    if (_winText) {
        if (!_winTexts.empty()) _winText->SetText(ListUtility::GetRandomValue(_winTexts));
        _winText->SetEnabled(true);
    }
    return engine::tween::Scale(transform(), engine::Vec3(kPulseScale), kPulseHalfDuration)
        .SetLoops(2, engine::tween::LoopType::Yoyo);
}

void WinTextController::HideText() {
    if (_winText) _winText->SetEnabled(false);
}
