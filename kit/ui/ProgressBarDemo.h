#pragma once
// ProgressBarDemo (gallery): drives an in-world linear bar and a ring from the keyboard. Up and
// Right raise both by `_step`, Down and Left lower them, Return sets them at once to a random
// value, H hides them (animated), S shows them, R resets them.
//
// In a scene or prefab file:
//   {
//     "type": "ProgressBarDemo",
//     "fields": {"_linearBar": {"ref": "linear"}, "_radialBar": {"ref": "radial"}}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/ui/InGameLinearAbstractProgressBar.h"
#include "kit/ui/InGameRadialAbstractProgressBar.h"

class ProgressBarDemo final : public engine::Behaviour {
    JELLY_COMPONENT(ProgressBarDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_linearBar", _linearBar);
        engine::Field(v, "_radialBar", _radialBar);
        engine::Field(v, "_step", _step);
    }

protected:
    void Update() override;

private:
    void ForEachBar(void (*action)(AmbrelGames::AbstractProgressBar&, float), float value);

    engine::Ref<AmbrelGames::InGameLinearAbstractProgressBar> _linearBar;
    engine::Ref<AmbrelGames::InGameRadialAbstractProgressBar> _radialBar;
    float _step = 0.1f;
};
