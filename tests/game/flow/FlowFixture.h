#pragma once
// A scene stepped at 60 frames a second, with the settings store kept in memory.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/SettingsStore.h"

namespace game::testing {

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        engine::Time::Reset();
        engine::Random::Default().SetSeed(1);
    }
    ~FlowTest() override { engine::Time::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
    }

    engine::SettingsStore store;
    engine::SettingsStore::GlobalOverride storeOverride{store};
    engine::Scene library;  // level templates: dormant, never run
    engine::Scene scene;
};

}  // namespace game::testing
