#include "game/flow/LevelCompleteDetector.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"

namespace game::testing {
namespace {

// Before the game manager has started play (here: there is none), every report is refused
// silently, while the developer entries raise their events regardless.
TEST_F(FlowTest, ReportsBeforePlayStartsAreIgnoredAndDeveloperEntriesAlwaysRaise) {
    auto& detector = scene.CreateGameObject("detector").AddComponent<LevelCompleteDetector>();
    int completed = 0, failed = 0;
    float progress = -1;
    detector.LevelCompletedEvent.Subscribe([&] { ++completed; });
    detector.LevelFailedEvent.Subscribe([&] { ++failed; });
    detector.LevelProgressUpdateEvent.Subscribe([&](float p) { progress = p; });

    detector.OnProgressUpdated(1.0f);
    detector.OnWrongAction();
    EXPECT_EQ(completed + failed, 0);
    EXPECT_FALSE(detector.IsGameWon() || detector.IsGameLost());

    detector.TestCompleteEvent();
    detector.TestFailEvent();
    detector.TestProgressEvent();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_FLOAT_EQ(progress, 0.5f);
    EXPECT_FALSE(detector.IsGameWon() || detector.IsGameLost()) << "latches untouched";
}

// Creation registers nothing: a detector made in another scene does not answer for the active one,
// as it would if it had claimed the instance on creation.
TEST_F(FlowTest, TheDetectorIsFoundByTheFirstLookupNotOnCreation) {
    engine::Scene other;
    auto& stray = other.CreateGameObject("stray detector").AddComponent<LevelCompleteDetector>();
    scene.MakeActive();
    auto& detector = scene.CreateGameObject("detector").AddComponent<LevelCompleteDetector>();
    EXPECT_EQ(LevelCompleteDetector::Instance(), &detector);
    EXPECT_NE(LevelCompleteDetector::Instance(), &stray);
}

}  // namespace
}  // namespace game::testing
