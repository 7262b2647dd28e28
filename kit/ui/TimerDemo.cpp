#include "kit/ui/TimerDemo.h"

#include <spdlog/fmt/fmt.h>

#include "engine/tween/Tweens.h"

void TimerDemo::Start() {
    _timer = AmbrelGames::AmbrelTimer::Create(_interval, _delay, _repeats, false);
    _timer->OnRepeatStepComplete([this] { ++_steps; });
    _timer->OnComplete([this] {
        ++_runs;
        // Again after a pause of one delay; the wait dies with the demo.
        engine::tween::Tweens::Of(scene()).DelayedCall(_delay, [this] { Begin(); }).SetLink(*this);
    });
    Begin();
}

void TimerDemo::Begin() {
    _steps = 0;
    _timer->Restart();
}

void TimerDemo::OnDestroy() {
    // The updater may hold the timer a little longer; it must not call back into a dead demo.
    if (_timer) {
        _timer->Stop();
        _timer->OnRepeatStepComplete(nullptr).OnComplete(nullptr);
    }
    _timer = std::shared_ptr<AmbrelGames::AmbrelTimer>{};
}

void TimerDemo::Update() {
    engine::Text* label = _label.Get();
    if (!label || !_timer) return;
    const AmbrelGames::AmbrelTimer& t = *_timer;
    const char* phase = t.IsCompleted() ? "done" : t.IsDelayCompleted() ? "ticking" : "waiting";
    label->SetText(
        fmt::format("Timer: delay {:.1f} s, every {:.1f} s, {} repeats\n{} {:.0f}%  step {}  run {}", _delay,
                    _interval, _repeats, phase, t.NormalizedElapsedTime() * 100, _steps, _runs + 1));
}
