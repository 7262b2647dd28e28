#pragma once
// A scene with a TimerUpdater, stepped by hand with a fixed delta, and a recorder that notes
// which callbacks fired in which frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "kit/timers/AmbrelTimer.h"
#include "kit/timers/TimerUpdater.h"

namespace AmbrelGames::testing {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() { engine::Time::Reset(); }
    ~TimerTest() override { engine::Time::Reset(); }

    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) scene.Frame(dt);
    }

    // Notes "<frame>:<name>.<callback>" for each of the timer's four callbacks.
    void Record(AmbrelTimer& timer, const std::string& name = "") {
        const std::string prefix = name.empty() ? "" : name + ".";
        timer.OnDelayComplete([this, prefix] { Note(prefix + "delay"); })
            .OnUpdate([this, prefix] { Note(prefix + "update"); })
            .OnRepeatStepComplete([this, prefix] { Note(prefix + "repeat"); })
            .OnComplete([this, prefix] { Note(prefix + "complete"); });
    }
    void Note(const std::string& what) {
        events.push_back(std::to_string(engine::Time::FrameCount()) + ":" + what);
    }

    std::vector<std::string> events;  // declared before the scene: callbacks may write until its end
    engine::Scene scene;
    TimerUpdater& updater = scene.CreateGameObject("timers").AddComponent<TimerUpdater>();
};

using Events = std::vector<std::string>;

}  // namespace AmbrelGames::testing
