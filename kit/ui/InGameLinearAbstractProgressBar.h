#pragma once
// InGameLinearAbstractProgressBar: a straight bar of two stacked sliders. The front one shows the
// value; the back one trails it after a delay, so a gain or a loss stays visible for a moment: on
// a gain the back marks the new value at once and the front catches up, on a loss the front drops
// at once and the back follows. With _useOneLayer only the front slider is used.
//
// In a scene or prefab file:
//   {
//     "type": "InGameLinearAbstractProgressBar",
//     "fields": {
//       "_backSlider": {"ref": "backSlider"},
//       "_frontSlider": {"ref": "frontSlider"},
//       "_currentValue": 0.6
//     }
//   }
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"  // Slider.h needs it complete
#include "engine/ui/Slider.h"
#include "kit/ui/AbstractProgressBar.h"

namespace AmbrelGames {

class InGameLinearAbstractProgressBar final : public AbstractProgressBar {
    JELLY_COMPONENT(InGameLinearAbstractProgressBar)
public:
    void Reflect(engine::FieldVisitor& v) override;
    // Loaded or edited: the sliders preview the value.
    void OnValidate() override;

    void SetValue(float value) override;
    void SetValueImmediately(float value) override;
    float GetValue() override { return _currentValue; }
    // Scale to 1 with ease out-back.
    engine::tween::Tween Show() override;
    engine::tween::Tween Hide(bool withoutAnimation) override;
    void Reset() override { SetValueImmediately(0); }

protected:
    void Awake() override;

private:
    void AnimateSlider(engine::Slider& slider, float to, float delay);
    void JumpSlider(engine::Slider* slider, float to);

    engine::Ref<engine::Slider> _backSlider;
    engine::Ref<engine::Slider> _frontSlider;
    // Value units per second (1: a full bar in a second).
    float _fillSpeed = 1;
    // Seconds before the trailing slider moves.
    float _backSliderDelay = 0.4f;
    // Seconds, for show and hide.
    float _showDuration = 0.3f;
    bool _useOneLayer = false;
    bool _hideAtStart = false;
    // The target value, 0..1.
    float _currentValue = 0;
};

}  // namespace AmbrelGames
