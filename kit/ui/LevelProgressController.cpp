#include "kit/ui/LevelProgressController.h"

#include "engine/tween/Tweens.h"

void LevelProgressController::SetProgress(float progress, bool isWithAnimation) {
    engine::Slider& bar = *_levelSlider;
    if (!isWithAnimation) {
        bar.SetValue(progress);
        return;
    }
    // A kept fill that died with its owner's link reads as none and is made again.
    if (!_slideTween.IsActive()) {
        engine::Slider* target = &bar;
        _slideTween = engine::tween::Tweens::Of(scene())
                          .To([this] { return _levelSlider ? _levelSlider->value() : 0.0f; },
                              [this](float value) {
                                  if (engine::Slider* s = _levelSlider.Get()) s->SetValue(value);
                              },
                              progress, kFillDuration)
                          .SetAutoKill(false)
                          .SetTarget(target)
                          .SetLink(*this);
        return;
    }
    _slideTween.Play();
    // Changing the values rewinds it: the bar runs from what it shows now to the new progress.
    _slideTween.ChangeValues(bar.value(), progress, kFillDuration);
}

float LevelProgressController::GetProgress() {
    return _levelSlider->value();
}

void LevelProgressController::Reset() {
    if (_slideTween.IsActive()) _slideTween.Kill(false);
    _slideTween = engine::tween::Tween{};
    _levelSlider->SetValue(0);
}
