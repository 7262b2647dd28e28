#pragma once
// A standalone tween manager stepped by hand, and a log of callback names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine::tween::testing {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Time::Reset(); }
    ~TweenTest() override { Time::Reset(); }

    // `frames` steps of `dt` seconds each.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt);
    }

    // A callback that appends `what` to the log.
    auto Note(std::string what) {
        return [this, what = std::move(what)] { log.push_back(what); };
    }

    std::vector<std::string> log;
    Tweens tweens;
};

}  // namespace engine::tween::testing
