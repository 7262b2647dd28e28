#pragma once
// A scene stepped at 60 frames a second with the process-wide services pointed at test doubles:
// an in-memory settings store, a haptics recorder with the switch on, an in-memory analytics
// client. Everything is put back when the test ends.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/SettingsStore.h"

namespace kit::testing {

class FeedbackTest : public ::testing::Test {
protected:
    FeedbackTest() {
        engine::Time::Reset();
        engine::Haptics::SetActive(true);
    }
    ~FeedbackTest() override {
        engine::Haptics::SetActive(true);
        engine::Time::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
    }

    engine::SettingsStore store;
    engine::SettingsStore::GlobalOverride storeOverride{store};
    engine::HapticsRecorder haptics;
    engine::Haptics::SinkOverride hapticsOverride{haptics};
    engine::AnalyticsClient analytics;
    engine::AnalyticsClient::Override analyticsOverride{analytics};
    engine::Scene scene;
};

}  // namespace kit::testing
