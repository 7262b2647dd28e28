/*
 * Sets the label and replays one kept scale tween, built on first use.
 */
#include "kit/ui/ScoreUIController.h"

#include "engine/tween/Tweens.h"

void ScoreUIController::SetText(std::string_view scoreText) {
    engine::Text& label = *_scoreText;
    label.SetText(scoreText);
    if (!_scaleTween.IsActive()) {
        _scaleTween = engine::tween::Tweens::Of(scene())
                          .Scale(label.transform(), TargetScale, kPopDuration)
                          .SetEase(engine::tween::Ease::OutQuad)
                          .SetLoops(2, engine::tween::LoopType::Yoyo)
                          .SetAutoKill(false);
        return;
    }
    // Both ends are given again, so the pop does not start from a half-grown scale.
    _scaleTween.ChangeValues(InitialScale, TargetScale, kPopDuration);
    _scaleTween.Restart();
}
