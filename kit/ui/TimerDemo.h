#pragma once
// TimerDemo (gallery): one timer with a delay, an interval and a number of repeats, its state
// written into a label every frame, started again a moment after it completes.
//
// In a scene or prefab file:
//   {
//     "type": "TimerDemo",
//     "fields": {"_label": {"ref": "timerLabel"}, "_delay": 1, "_interval": 0.5, "_repeats": 4}
//   }
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kit/timers/AmbrelTimer.h"
#include "kit/ui/NotCopied.h"

class TimerDemo final : public engine::Behaviour {
    JELLY_COMPONENT(TimerDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_label", _label);
        engine::Field(v, "_delay", _delay);
        engine::Field(v, "_interval", _interval);
        engine::Field(v, "_repeats", _repeats);
    }

    int steps() const { return _steps; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();

    engine::Ref<engine::Text> _label;
    float _delay = 1;
    float _interval = 0.5f;
    int _repeats = 4;
    NotCopied<std::shared_ptr<AmbrelGames::AmbrelTimer>> _timer;
    int _steps = 0;
    int _runs = 0;
};
