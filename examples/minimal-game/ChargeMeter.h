#pragma once
// ChargeMeter: the minimal game's own behaviour. A kit timer ticks every `_stepSeconds`; each tick
// fills the kit's progress bar by one of `_steps` with its fill animation, and the last one
// pops the meter's badge with a tween. `charged` reads true from then on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/ui/LevelProgressController.h"

class ChargeMeter : public engine::Behaviour {
    JELLY_COMPONENT(ChargeMeter)
public:
    void Reflect(engine::FieldVisitor& v) override;

    bool charged() const { return charged_; }
    int ticks() const { return ticks_; }

protected:
    void Start() override;

private:
    void Tick();

    engine::Ref<LevelProgressController> _bar;
    engine::Ref<engine::Transform> _badge;
    int _steps = 4;
    float _stepSeconds = 0.5f;
    int ticks_ = 0;
    bool charged_ = false;
};
