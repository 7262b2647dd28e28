/*
 * Runs a repeating timer whose ticks advance a progress bar, then a closing badge tween that marks
 * the meter as charged.
 */
#include "ChargeMeter.h"

#include <cstdio>

#include "engine/tween/Shortcuts.h"
#include "kit/timers/AmbrelTimer.h"

void ChargeMeter::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_bar", _bar);
    engine::Field(v, "_badge", _badge);
    engine::Field(v, "_steps", _steps);
    engine::Field(v, "_stepSeconds", _stepSeconds);
}

void ChargeMeter::Start() {
    _bar->Reset();
    // _steps - 1 repeats end in a repeat step each, the last interval in the timer's completion.
    auto timer = AmbrelGames::AmbrelTimer::Create(_stepSeconds, 0, _steps - 1);
    timer->OnRepeatStepComplete([this] { Tick(); }).OnComplete([this] { Tick(); });
}

void ChargeMeter::Tick() {
    ++ticks_;
    // The casts keep the division fractional: with 4 steps the bar goes 0.25, 0.5, 0.75, 1, where
    // integers would give 0 until the last tick.
    _bar->SetProgress(static_cast<float>(ticks_) / static_cast<float>(_steps), true);
    std::printf("charge %d/%d\n", ticks_, _steps);
    if (ticks_ < _steps) return;
    // charged_ waits for the tween to complete, so the loop polling charged() keeps running frames
    // until then.
    engine::tween::Scale(*_badge, 1.0f, 0.4f).OnComplete([this] {
        charged_ = true;
        std::printf("charged\n");
    });
}
