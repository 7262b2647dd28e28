// Haptics: the first request of a frame plays, the late step frees the slot, and the stored
// choice switches the library.
#include <gtest/gtest.h>

#include <vector>

#include "FeedbackFixture.h"
#include "engine/platform/HapticRequest.h"
#include "kit/feedback/VibrationManager.h"

namespace kit::testing {
namespace {

// Calls the static functions of VibrationManager and reads back which requests reached the
// fixture's haptics recorder, to check the one-request-per-frame rule and the on/off switch. A
// request takes the frame's slot whether or not it is heard, and stepping the scene gives the slot
// back. That slot is static state and outlives a test, so the constructor steps once before a test
// body runs.
class VibrationManagerTest : public FeedbackTest {
protected:
    VibrationManagerTest() {
        scene.CreateGameObject("Haptics").AddComponent<VibrationManager>();
        Step();  // frees a slot an earlier test may have left taken
    }

    // Requests pile up over the frames until haptics.Clear(), so the list covers the test so far,
    // oldest first, not just the current frame.
    std::vector<HapticKind> Played() const {
        std::vector<HapticKind> kinds;
        for (const engine::HapticRequest& r : haptics.Requests()) kinds.push_back(r.kind);
        return kinds;
    }
};

TEST_F(VibrationManagerTest, OneHapticAFrameTheFirstWins) {
    VibrationManager::Haptic(HapticKind::LightImpact);
    VibrationManager::Haptic(HapticKind::HeavyImpact);
    EXPECT_EQ(Played(), std::vector<HapticKind>{HapticKind::LightImpact});
    ASSERT_EQ(haptics.Requests().size(), 1u);
    EXPECT_EQ(haptics.Requests()[0].options, (engine::HapticOptions{false, false, -1}))
        << "no vibration fallback, no rumble, the default controller";

    Step();
    VibrationManager::Haptic(HapticKind::HeavyImpact);
    EXPECT_EQ(Played(), (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact}))
        << "the late step of the frame freed the slot";
}

TEST_F(VibrationManagerTest, ShortcutsPlayTheirPresets) {
    struct Case {
        void (*shortcut)();
        HapticKind kind;
    };
    const Case cases[] = {
        {&VibrationManager::OnStep, HapticKind::LightImpact},
        {&VibrationManager::OnHitTree, HapticKind::RigidImpact},
        {&VibrationManager::OnConsumeAxe, HapticKind::SoftImpact},
        {&VibrationManager::OnExchangeWood, HapticKind::RigidImpact},
        {&VibrationManager::OnConsumeWood, HapticKind::RigidImpact},
        {&VibrationManager::OnHitMultiplier, HapticKind::MediumImpact},
    };
    for (const Case& c : cases) {
        // Drops the previous case's request, so the list compared below holds one entry.
        haptics.Clear();
        c.shortcut();
        EXPECT_EQ(Played(), std::vector<HapticKind>{c.kind});
        // Without this step the next shortcut would meet a taken slot and be dropped, leaving its
        // list empty.
        Step();
    }
}

TEST_F(VibrationManagerTest, TheStoredChoiceSwitchesTheLibrary) {
    VibrationManager::OnHapticStateChanged(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt(VibrationManager::IsVibrationOn, -1), 0);
    EXPECT_FALSE(engine::Haptics::Active());
    VibrationManager::Haptic(HapticKind::Success);
    EXPECT_TRUE(Played().empty());

    // The silenced request above took this frame's slot, so Success could not play before a step.
    Step();
    VibrationManager::OnHapticStateChanged(true);
    EXPECT_EQ(store.GetInt(VibrationManager::IsVibrationOn, -1), 1);
    VibrationManager::Haptic(HapticKind::Success);
    EXPECT_EQ(Played(), std::vector<HapticKind>{HapticKind::Success});
}

TEST_F(VibrationManagerTest, ASilencedRequestStillTakesTheFramesSlot) {
    VibrationManager::Init(false);
    VibrationManager::Haptic(HapticKind::Warning);
    EXPECT_TRUE(VibrationManager::IsHapticPlayedOnThisFrame());
    // The library is on again within the same frame, so the empty list below comes from the taken
    // slot.
    VibrationManager::Init(true);
    VibrationManager::Haptic(HapticKind::Warning);
    EXPECT_TRUE(Played().empty()) << "the silenced request owned this frame";
    Step();
    VibrationManager::Haptic(HapticKind::Warning);
    EXPECT_EQ(Played(), std::vector<HapticKind>{HapticKind::Warning});
}

TEST_F(VibrationManagerTest, InitSilencesWithoutStoring) {
    // Starts from a stored 1, so that a write by Init(false) would show up as 0.
    store.SetInt(VibrationManager::IsVibrationOn, 1);
    VibrationManager::Init(false);
    EXPECT_FALSE(engine::Haptics::Active());
    EXPECT_EQ(store.GetInt(VibrationManager::IsVibrationOn, -1), 1);
}

}  // namespace
}  // namespace kit::testing
