/*
 * Drives a ring's fill and its show and hide motion with two independent groups of tweens. Fill
 * tweens are keyed to the ring's material and motion is stopped by the transform, so changing the
 * value does not interrupt a show or hide. Awake captures the resting position and the material
 * first, because the value and motion methods depend on them.
 */
#include "kit/ui/InGameRadialAbstractProgressBar.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"
#include "kit/ui/KillTweens.h"

namespace AmbrelGames {

int InGameRadialAbstractProgressBar::Arc2PropertyIn() {
    static const int id = engine::Material::PropertyToID("_Arc2");
    return id;
}

void InGameRadialAbstractProgressBar::Reflect(engine::FieldVisitor& v) {
    using engine::Field;
    // Required because Awake takes the material from it without a null check.
    Field(v, "_progressBar", _progressBar, engine::kRequired);
    Field(v, "_fillSpeed", _fillSpeed);
    Field(v, "_moveUpAmount", _moveUpAmount);
    Field(v, "_scaleUpFactor", _scaleUpFactor);
    Field(v, "_showDuration", _showDuration);
    Field(v, "_hideAtStart", _hideAtStart);
    Field(v, "_currentValue", _currentValue);
}

void InGameRadialAbstractProgressBar::Awake() {
    // Taken before Show or Hide can move the bar; both compute their end positions from it.
    _initialLocalPosition = transform().localPosition();
    _progressBarMaterial = _progressBar->materialPtr();
    SetValueImmediately(_currentValue);
    if (_hideAtStart) {
        Hide(true);
    } else {
        Show();
    }
}

void InGameRadialAbstractProgressBar::SetValueImmediately(float value) {
    // Clamping first keeps the arc within 0 to 360 degrees: 0.3 gives 252, and 1.5 is stored as 1
    // and gives 0.
    _currentValue = std::clamp(value, 0.0f, 1.0f);
    _progressBarMaterial->SetFloat(Arc2PropertyIn(), CalculateProgressAngle());
}

void InGameRadialAbstractProgressBar::SetValue(float value) {
    engine::Material* material = _progressBarMaterial.get();
    KillTweensOf(scene(), material);
    // GetValue reports the new target from here on, while the arc is still moving. Going from 0.3
    // to 0.8 takes the arc from 252 to 72 degrees, which is 0.5 s at the default speed.
    _currentValue = std::clamp(value, 0.0f, 1.0f);
    // Captures this, not the material: the tween is linked to this bar, which keeps the material.
    engine::tween::Tweens::Of(scene())
        .To([this] { return _progressBarMaterial->GetFloat(Arc2PropertyIn()); },
            [this](float arc) { _progressBarMaterial->SetFloat(Arc2PropertyIn(), arc); },
            CalculateProgressAngle(), _fillSpeed)
        .SetSpeedBased()
        .SetTarget(material)
        .SetLink(*this);
}

engine::tween::Tween InGameRadialAbstractProgressBar::Show() {
    gameObject().SetActive(true);
    KillTweensOf(scene(), &transform());
    engine::tween::Tweens& tweens = engine::tween::Tweens::Of(scene());
    engine::tween::Sequence show = tweens.NewSequence();
    // The end position is measured from the resting place, not the current one, so repeated shows
    // do not climb higher. OutBack runs slightly past the end and settles back.
    show.Append(tweens
                    .LocalMove(transform(), _initialLocalPosition + engine::Vec3(0, 1, 0) * _moveUpAmount,
                               _showDuration)
                    .SetEase(engine::tween::Ease::OutBack))
        .Join(tweens.Scale(transform(), engine::Vec3(1) * _scaleUpFactor, _showDuration)
                  .SetEase(engine::tween::Ease::OutBack))
        .SetLink(*this);
    return show;
}

engine::tween::Tween InGameRadialAbstractProgressBar::Hide(bool withoutAnimation) {
    KillTweensOf(scene(), &transform());
    if (withoutAnimation) {
        // Leaves the same state as a finished animated hide. The returned tween is empty, so a
        // caller has no completion to wait for.
        gameObject().SetActive(false);
        transform().SetLocalScale(engine::Vec3(0));
        transform().SetLocalPosition(_initialLocalPosition);
        return {};
    }
    engine::tween::Tweens& tweens = engine::tween::Tweens::Of(scene());
    engine::tween::Sequence hide = tweens.NewSequence();
    // InBack first pulls slightly the other way, then sinks and shrinks. Deactivation waits for
    // completion so that the motion can be seen.
    hide.Append(tweens.LocalMove(transform(), _initialLocalPosition, _showDuration)
                    .SetEase(engine::tween::Ease::InBack))
        .Join(tweens.Scale(transform(), engine::Vec3(0), _showDuration).SetEase(engine::tween::Ease::InBack))
        .OnComplete([this] { gameObject().SetActive(false); })
        .SetLink(*this);
    return hide;
}

}  // namespace AmbrelGames
