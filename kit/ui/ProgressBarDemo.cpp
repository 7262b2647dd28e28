/*
 * Polls the keyboard each frame and passes every action to both bars through one helper. The keys
 * are tested independently, so several can act in the same frame.
 */
#include "kit/ui/ProgressBarDemo.h"

#include "engine/input/Input.h"
#include "engine/math/Random.h"

// A plain function pointer accepts only lambdas without captures, so the number travels as a
// parameter. A bar that is not set is skipped.
void ProgressBarDemo::ForEachBar(void (*action)(AmbrelGames::AbstractProgressBar&, float), float value) {
    if (auto* bar = _linearBar.Get()) action(*bar, value);
    if (auto* bar = _radialBar.Get()) action(*bar, value);
}

void ProgressBarDemo::Update() {
    using engine::Input;
    using engine::KeyCode;
    using Bar = AmbrelGames::AbstractProgressBar;
    // GetValue gives the ring's target, not its animated arc, so quick presses add up.
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::RightArrow))
        ForEachBar([](Bar& bar, float step) { bar.SetValue(bar.GetValue() + step); }, _step);
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::LeftArrow))
        ForEachBar([](Bar& bar, float step) { bar.SetValue(bar.GetValue() - step); }, _step);
    // One number is drawn, so both bars get the same value.
    if (Input::GetKeyDown(KeyCode::Return))
        ForEachBar([](Bar& bar, float value) { bar.SetValueImmediately(value); },
                   engine::Random::Default().Value());
    if (Input::GetKeyDown(KeyCode::H)) ForEachBar([](Bar& bar, float) { bar.Hide(false); }, 0);
    if (Input::GetKeyDown(KeyCode::S)) ForEachBar([](Bar& bar, float) { bar.Show(); }, 0);
    if (Input::GetKeyDown(KeyCode::R)) ForEachBar([](Bar& bar, float) { bar.Reset(); }, 0);
}
