/*
 * Drives a bar with a front and a back slider: on a change one jumps to the new value and the
 * other follows after a delay, which leaves the difference visible for a moment. SetValue picks
 * the slider that leads; JumpSlider and AnimateSlider first kill the slider's running tween, so an
 * earlier run cannot pull it back. Show and Hide work apart from this, with scale tweens on the
 * bar's own transform.
 */
#include "kit/ui/InGameLinearAbstractProgressBar.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"
#include "kit/ui/KillTweens.h"

namespace AmbrelGames {

void InGameLinearAbstractProgressBar::Reflect(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "_backSlider", _backSlider);
    Field(v, "_frontSlider", _frontSlider);
    Field(v, "_fillSpeed", _fillSpeed);
    Field(v, "_backSliderDelay", _backSliderDelay);
    Field(v, "_showDuration", _showDuration);
    Field(v, "_useOneLayer", _useOneLayer);
    Field(v, "_hideAtStart", _hideAtStart);
    Field(v, "_currentValue", _currentValue);
}

void InGameLinearAbstractProgressBar::OnValidate() {
    SetValueImmediately(_currentValue);
}

void InGameLinearAbstractProgressBar::Awake() {
    if (_hideAtStart) Hide(true);
    if (engine::Slider* back = _backSlider.Get()) back->gameObject().SetActive(!_useOneLayer);
    // Done even when the bar was just hidden, so a later Show starts with the sliders at the
    // stored value.
    SetValueImmediately(_currentValue);
}

void InGameLinearAbstractProgressBar::SetValueImmediately(float value) {
    _currentValue = std::clamp(value, 0.0f, 1.0f);
    JumpSlider(_backSlider.Get(), _currentValue);
    JumpSlider(_frontSlider.Get(), _currentValue);
}

void InGameLinearAbstractProgressBar::SetValue(float value) {
    if (_useOneLayer) {
        AnimateSlider(*_frontSlider, value, 0);
    } else if (_currentValue < value) {
        // Rising, say from 0.4 to 0.7: the back jumps to 0.7 and the front fills up to it after
        // the delay.
        JumpSlider(_backSlider.Get(), value);
        AnimateSlider(*_frontSlider, value, _backSliderDelay);
    } else {
        // Falling, say from 0.7 to 0.4: the front drops at once and the back drains after it. An
        // equal value also takes this branch.
        JumpSlider(_frontSlider.Get(), value);
        AnimateSlider(*_backSlider, value, _backSliderDelay);
    }
    // The sliders take the value as given and hold it within their own range.
    _currentValue = std::clamp(value, 0.0f, 1.0f);
}

void InGameLinearAbstractProgressBar::JumpSlider(engine::Slider* slider, float to) {
    if (!slider) return;
    KillTweensOf(scene(), slider);
    slider->SetValue(to);
}

void InGameLinearAbstractProgressBar::AnimateSlider(engine::Slider& slider, float to, float delay) {
    KillTweensOf(scene(), &slider);
    engine::Slider* target = &slider;
    // Being speed-based, the tween reads _fillSpeed as units per second: at 0.5, a run from 0.2 to
    // 0.7 takes one second.
    engine::tween::Tweens::Of(scene())
        .To([target] { return target->value(); }, [target](float v) { target->SetValue(v); }, to, _fillSpeed)
        .SetSpeedBased()
        .SetEase(engine::tween::Ease::Linear)
        .SetDelay(delay)
        .SetTarget(target)
        .SetLink(slider);
}

engine::tween::Tween InGameLinearAbstractProgressBar::Show() {
    gameObject().SetActive(true);
    // A hide still running would deactivate the bar after it was shown again.
    KillTweensOf(scene(), &transform());
    return engine::tween::Scale(transform(), engine::Vec3(1), _showDuration)
        .SetEase(engine::tween::Ease::OutBack);
}

engine::tween::Tween InGameLinearAbstractProgressBar::Hide(bool withoutAnimation) {
    KillTweensOf(scene(), &transform());
    if (withoutAnimation) {
        gameObject().SetActive(false);
        // Leaves the scale where an animated hide ends, so the next Show grows from nothing either
        // way.
        transform().SetLocalScale(engine::Vec3(0));
        return {};
    }
    return engine::tween::Scale(transform(), engine::Vec3(0), _showDuration).OnComplete([this] {
        gameObject().SetActive(false);
    });
}

}  // namespace AmbrelGames
