// What a level's end sets off, as the player meets it: a win shows the final progress, switches
// the board's input off, starts the win particles and only then reports the level won; the
// level-up names the next index, which Next loads with the bar back at zero and Skip hidden. A
// loss locks the level, and Replay announces the restart before the level is copied in again.
//
//   detector: progress event -> win particles -> won latch -> completed event
//   manager:  completed -> "CurrentLevel" = index + 1 -> LevelUpEvent(index + 1) -> popup
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jellytest {
namespace {

class OutcomeTest : public JellyGameTest {
protected:
    OutcomeTest() {
        detector->LevelProgressUpdateEvent.Subscribe([this](float p) { Heard("progress " + Num(p)); });
        detector->LevelCompletedEvent.Subscribe([this] { Heard("completed"); });
        detector->LevelFailedEvent.Subscribe([this] { Heard("failed"); });
        levels->LevelUpEvent.Subscribe([this](int n) { Heard("level up " + std::to_string(n)); });
        game->LevelStartEvent.Subscribe([this](int i) { Heard("start " + std::to_string(i)); });
        game->LevelRestartEvent.Subscribe([this](int i) {
            Heard("restart " + std::to_string(i) + " with " + std::to_string(container->transform().childCount()) +
                  " level copy");
        });
    }
    static std::string Num(float p) { return std::to_string(static_cast<int>(p * 100 + 0.5f)) + "%"; }
    void Heard(std::string what) {
        // The particles' state at each event shows where in the order they were started.
        if (WinParticles().isPlaying()) what += " (particles)";
        heard.push_back(std::move(what));
    }
    engine::ParticleSystem& WinParticles() const {
        return *static_cast<GameObject*>(ids.at("winFx"))->GetComponent<engine::ParticleSystem>();
    }
    // The height the Skip button sits at once its slide is over: 200 shown, -400 hidden.
    float SkipButtonHeight() {
        StepSeconds(UIController::kSkipButtonSlideDuration + 0.1f);
        return static_cast<GameObject*>(ids.at("skipButton"))->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
    std::string LevelLabel() const {
        return static_cast<GameObject*>(ids.at("levelLabel"))->GetComponent<engine::Text>()->text();
    }
    void PopAll() {
        const LevelParts level = Loaded();
        for (JellyController* jelly : level.jellies) Touch(*jelly, *level.thorns[0]);
    }

    std::vector<std::string> heard;
};

TEST_F(OutcomeTest, AWinShowsTheProgressSwitchesInputOffAndStartsTheParticlesBeforeItIsReported) {
    MakeLevel({.jellies = Spread(4), .thorns = {{0, -4}}});
    MakeLevel({.jellies = Spread(2), .thorns = {{0, -4}}});
    Step();
    StartPlay();
    const LevelParts level = Loaded();
    for (int i = 0; i < 3; ++i) Touch(*level.jellies[static_cast<std::size_t>(i)], *level.thorns[0]);
    ASSERT_FLOAT_EQ(SkipButtonHeight(), 200) << "offered from 70 %";
    ASSERT_TRUE(pointer->IsInputEnabled);
    heard.clear();

    ui->OnSkipBtnClick();
    // The level manager heard the completion first (it subscribed first) and raised its level-up.
    EXPECT_EQ(heard, (std::vector<std::string>{"progress 75%", "level up 1 (particles)", "completed (particles)"}))
        << "the progress first, then the particles, then the win";
    EXPECT_FALSE(pointer->IsInputEnabled) << "the board no longer turns";
    EXPECT_FLOAT_EQ(ProgressBar(), 0.75f);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 1);

    heard.clear();
    ui->OnNextLevelBtnClick();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].substr(0, 7), "start 1");
    EXPECT_FLOAT_EQ(ProgressBar(), 0.0f) << "the bar starts over with the next level";
    EXPECT_TRUE(pointer->IsInputEnabled);
    EXPECT_EQ(LevelLabel(), "Lv. 2") << "the second level, index 1";
    EXPECT_FLOAT_EQ(SkipButtonHeight(), -400) << "Skip hidden with the new level";
}

TEST_F(OutcomeTest, ReportsBeforePlayOrAfterALossStartNoParticlesAndRaiseNothing) {
    MakeLevel({.jellies = Spread(2), .thorns = {{0, -4}}});
    Step();
    // Before the first press: the last pop is no win.
    PopAll();
    Step();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(WinParticles().isPlaying());
    EXPECT_FALSE(detector->IsGameWon());

    levels->LoadCurrentLevel();
    Step();
    StartPlay();
    heard.clear();
    detector->OnWrongAction();
    detector->OnWrongAction();
    ASSERT_EQ(heard, std::vector<std::string>{"failed"}) << "lost once";
    EXPECT_FALSE(pointer->IsInputEnabled);
    PopAll();
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"failed"}) << "a lost level takes no win";
    EXPECT_FALSE(WinParticles().isPlaying());
    EXPECT_TRUE(detector->IsGameLost());
    EXPECT_FALSE(detector->IsGameWon());
}

// Every load hides Skip, not only the popups on their way in: here a reload mid-level, with Skip
// offered and no popup.
TEST_F(OutcomeTest, ALevelLoadHidesAnOfferedSkip) {
    MakeLevel({.jellies = Spread(4), .thorns = {{0, -4}}});
    Step();
    StartPlay();
    const LevelParts level = Loaded();
    for (int i = 0; i < 3; ++i) Touch(*level.jellies[static_cast<std::size_t>(i)], *level.thorns[0]);
    ASSERT_FLOAT_EQ(SkipButtonHeight(), 200);
    levels->LoadCurrentLevel();
    EXPECT_FLOAT_EQ(SkipButtonHeight(), -400);
}

// The latches on their own, with play on throughout: a detector nothing downstream listens to, so
// a win leaves the game started and only the latch can refuse what follows.
TEST_F(OutcomeTest, EachLatchRefusesTheOtherOutcomeUntilReset) {
    MakeLevel({});
    Step();
    StartPlay();
    auto& lone = Add<LevelCompleteDetector>(Object("lone detector"), {{"_gameManager", Ref("Game")}});
    int completed = 0, failed = 0;
    lone.LevelCompletedEvent.Subscribe([&] { ++completed; });
    lone.LevelFailedEvent.Subscribe([&] { ++failed; });

    lone.OnProgressUpdated(1);
    ASSERT_TRUE(game->IsGameStarted());
    lone.OnWrongAction();
    EXPECT_EQ(failed, 0) << "the won latch refuses the loss";
    EXPECT_TRUE(lone.IsGameWon());
    EXPECT_FALSE(lone.IsGameLost());

    lone.Reset();
    EXPECT_FALSE(lone.IsGameWon() || lone.IsGameLost());
    lone.OnWrongAction();
    lone.OnProgressUpdated(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 1) << "the lost latch refuses the win";
    EXPECT_TRUE(lone.IsGameLost());
    EXPECT_FALSE(lone.IsGameWon());

    lone.Reset();
    lone.OnProgressUpdated(1);
    lone.OnProgressUpdated(1);
    EXPECT_EQ(completed, 3) << "a won level is not refused a second win by its latch";
}

TEST_F(OutcomeTest, ReplayAnnouncesTheRestartBeforeTheLevelIsCopiedInAgain) {
    MakeLevel({.jellies = Spread(4), .thorns = {{0, -4}}});
    Step();
    StartPlay();
    const LevelParts level = Loaded();
    Touch(*level.jellies[0], *level.thorns[0]);
    Touch(*level.jellies[1], *level.thorns[0]);
    Touch(*level.jellies[2], *level.thorns[0]);
    detector->OnWrongAction();
    ASSERT_FLOAT_EQ(ProgressBar(), 0.75f);
    heard.clear();

    ui->OnReplayBtnClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"restart 0 with 1 level copy", "start 0"}))
        << "the restart, with the old copy alone, then the start of the same index";
    EXPECT_FLOAT_EQ(ProgressBar(), 0.0f) << "the bar starts over with the replay";
    EXPECT_FLOAT_EQ(SkipButtonHeight(), -400) << "Skip hidden with the reloaded level";
    EXPECT_TRUE(pointer->IsInputEnabled);
}

}  // namespace
}  // namespace jellytest
