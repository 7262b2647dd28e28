#pragma once
// LevelProgressController: level progress on one slider, set at once or filled in 0.5 s. The
// fill tween is made on the first animated set and kept for re-use: each later animated set runs
// it again from the value the bar shows to the new one.
//
// In a scene or prefab file:
//   {"type": "LevelProgressController", "fields": {"_levelSlider": {"ref": "slider"}}}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"  // Slider.h needs it complete
#include "engine/ui/Slider.h"
#include "kit/ui/IProgressBar.h"
#include "kit/ui/NotCopied.h"

class LevelProgressController final : public engine::Behaviour, public IProgressBar {
    JELLY_COMPONENT(LevelProgressController)
public:
    static constexpr float kFillDuration = 0.5f;

    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_levelSlider", _levelSlider); }

    // Not animated: the slider jumps, and a fill still running is left to run.
    void SetProgress(float progress, bool isWithAnimation) override;
    float GetProgress() override;
    // Kills the fill without completing it and shows 0; the next animated set makes a new fill.
    void Reset() override;

    engine::Slider* slider() const { return _levelSlider.Get(); }

private:
    // The bar; its range is the scene's (0 to 1 expected).
    engine::Ref<engine::Slider> _levelSlider;
    // The kept fill (auto-kill off), or empty.
    NotCopied<engine::tween::Tween> _slideTween;
};
