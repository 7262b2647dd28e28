// One level after another as a player meets them, in-process on the small levels of
// tests/e2e/assets: a jelly falls onto a thorn and pops, the bar moves, the Skip button comes with
// the 8th of 10 pops, the last pop wins and the popup's Next loads the next level, a bomb on a
// thorn loses once and Replay plays the level again. Nothing counts before the first press after
// frame 30.
#include <gtest/gtest.h>

#include "GameScene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/platform/AnalyticsEvent.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelManager.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"

namespace e2e {
namespace {

using engine::Time;

class Flow : public GameScene {
protected:
    // Jellies still in play; -1 before the first level is loaded.
    int Remaining() const {
        JelliesManager* population = Population();
        return population ? int(population->Jellies().size()) : -1;
    }
    std::string LevelLabel() const {
        return scene->Find("Level label")->GetComponent<engine::Text>()->text();
    }
    // The first frame after frame 30: the first at which a press starts play.
    void StartPlay() {
        StepTo(30);
        Tap();
        ASSERT_TRUE(game->IsGameStarted());
    }
};

TEST_F(Flow, PlayStartsAtTheFirstFrameAfter30WithThePointerHeld) {
    struct Case {
        const char* what;
        int press, release;  // frames; release 0: held on
        int startsAt;        // frame; 0: not by frame 60
    };
    const Case cases[] = {
        {"held from the first frame", 1, 0, 31},
        {"a tap before frame 31 starts nothing", 10, 12, 0},
        {"a press at frame 45", 45, 50, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        started.clear();
        Load(kPair);
        const engine::Vec2 at = input->screenSize() * engine::Vec2{0.2f, 0.35f};
        int startedAt = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            if (frame == c.press) PointerDown(at);
            if (frame == c.release) PointerUp(at);
            Step();
            if (!startedAt && game->IsGameStarted()) startedAt = Time::FrameCount();
        }
        EXPECT_EQ(startedAt, c.startsAt);
        EXPECT_EQ(started.size(), c.startsAt ? 1u : 0u);
        scene.reset();
    }
}

TEST_F(Flow, AJellyDroppedOntoAThornPopsAndMovesTheBar) {
    Load(kPair);
    StartPlay();
    ASSERT_EQ(Remaining(), 2);
    ASSERT_TRUE(StepUntil([&] { return Remaining() == 1; }, 180)) << "the falling jelly never popped";
    // The pop's "+1" rises over the thorn in the frame of the pop.
    bool flier = false;
    scene->ForEachInHierarchy([&](engine::GameObject& o) {
        if (auto* label = o.GetComponent<engine::TextLabel>()) flier = flier || label->text() == "+1";
        return true;
    });
    EXPECT_TRUE(flier);
    EXPECT_FLOAT_EQ(ProgressBar(), 0.5f);
    // The other jelly rests on the floor: the level goes on.
    Step(120);
    EXPECT_EQ(Remaining(), 1);
    EXPECT_TRUE(won.empty());
    EXPECT_TRUE(lost.empty());
}

TEST_F(Flow, SkipIsOfferedWithTheEighthPopOfTen) {
    Load(kTen);
    std::vector<int> remainingAtOffer;
    levels->SkipButtonShowEvent.Subscribe([&](bool shown) {
        if (shown) remainingAtOffer.push_back(Remaining());
    });
    StartPlay();
    ASSERT_EQ(Remaining(), 10);
    ASSERT_TRUE(StepUntil([&] { return !won.empty(); }, 600)) << Remaining() << " jellies left";
    // 7 of 10 in single precision is just under 0.7: the 8th pop brings it, once.
    EXPECT_EQ(remainingAtOffer, std::vector<int>{2});
}

TEST_F(Flow, TheLastPopWinsTheLevelUpPopupOpensTwoSecondsLaterAndNextLoadsTheNextLevel) {
    Load(kDrop);
    StartPlay();
    ASSERT_TRUE(StepUntil([&] { return !won.empty(); }, 180)) << "the jelly never popped";
    const float wonAt = Time::TimeSinceStart();
    EXPECT_EQ(won, std::vector<int>{kDrop});
    // Stored at the win, while the level in play is still the one won.
    EXPECT_EQ(store.GetInt(LevelManager::CurrentLevelKey), kDrop + 1);
    EXPECT_EQ(levels->CurrentLevelIndex(), kDrop);

    StepUntil([&] { return Time::TimeSinceStart() >= wonAt + 1.9f; }, 200);
    EXPECT_FALSE(PanelActive("Level up"));
    StepUntil([&] { return Time::TimeSinceStart() >= wonAt + 2.05f; }, 20);
    EXPECT_TRUE(PanelActive("Level up"));
    EXPECT_FALSE(PanelActive("Game over"));

    PressButton(GameScreenButtonAction::NextLevel);
    EXPECT_FALSE(PanelActive("Level up"));
    EXPECT_EQ(started, (std::vector<int>{kDrop, kPair}));
    EXPECT_EQ(LevelName(), "Pair");
    EXPECT_EQ(LevelLabel(), "Lv. 2");
    EXPECT_TRUE(game->IsGameStarted());
    EXPECT_EQ(store.GetInt(LevelManager::CurrentLevelKey), kPair);
    // One level under the container once the frame is over.
    Step();
    std::vector<LevelEnvironent*> copies;
    scene->FindObjectsOfType(copies);
    EXPECT_EQ(copies.size(), 1u);
}

TEST_F(Flow, ABombOnTwoThornsLosesOnceAndReplayPlaysTheLevelAgain) {
    Load(kBomb);
    StartPlay();
    ASSERT_TRUE(StepUntil([&] { return !lost.empty(); }, 240)) << "the bomb never reached the thorns";
    Step(30);
    EXPECT_EQ(lost, std::vector<int>{kBomb});
    EXPECT_TRUE(won.empty());
    EXPECT_TRUE(PanelActive("Game over"));
    EXPECT_FALSE(PanelActive("Level up"));
    EXPECT_EQ(store.GetInt(LevelManager::CurrentLevelKey), kBomb);

    PressButton(GameScreenButtonAction::Replay);
    EXPECT_FALSE(PanelActive("Game over"));
    EXPECT_EQ(started, (std::vector<int>{kBomb, kBomb}));
    EXPECT_EQ(LevelName(), "Bomb");
    EXPECT_EQ(Remaining(), 1);
    EXPECT_TRUE(game->IsGameStarted());

    // What analytics heard of it: the level's id, zero-based.
    std::vector<std::string> events;
    for (const engine::AnalyticsEvent& e : analytics.Events())
        events.push_back(engine::AnalyticsClient::ToLine(e));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NE(events[0].find("\"status\":\"start\",\"id\":\"Level_2\""), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("\"status\":\"fail\",\"id\":\"Level_2\""), std::string::npos) << events[1];
    EXPECT_NE(events[2].find("\"status\":\"start\",\"id\":\"Level_2\""), std::string::npos) << events[2];
}

TEST_F(Flow, AWinBeforeTheFirstPressIsIgnored) {
    Load(kDrop);
    // The jelly lands on the thorn about 80 frames in; nobody has touched the screen yet.
    ASSERT_TRUE(StepUntil([&] { return Remaining() == 0; }, 150));
    Step();
    EXPECT_FALSE(LevelCompleteDetector::Instance()->IsGameWon());
    EXPECT_TRUE(won.empty());
    EXPECT_EQ(store.GetInt(LevelManager::CurrentLevelKey), kDrop);
    // Play starts with the press; with nothing left to pop, the level stays open.
    Tap();
    EXPECT_TRUE(game->IsGameStarted());
    Step(180);
    EXPECT_TRUE(won.empty());
    EXPECT_FALSE(PanelActive("Level up"));
}

TEST_F(Flow, TheLevelLeftBehindTakesNoPartInTheFirstStepsOfTheNext) {
    // A physics step in every frame, the one of the press on Next included.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Load(kSpiked);
    StartPlay();
    ASSERT_TRUE(StepUntil([&] { return !won.empty(); }, 180));
    Step(140);
    // The next level's bomb appears just where this level has a thorn in its corner.
    PressButton(GameScreenButtonAction::NextLevel);
    Step(30);
    EXPECT_EQ(LevelName(), "Cupped");
    EXPECT_EQ(started, (std::vector<int>{kSpiked, kCupped}));
    EXPECT_TRUE(lost.empty()) << "the thorn of the level left behind blew up the new level's bomb";
    EXPECT_TRUE(game->IsGameStarted());
}

}  // namespace
}  // namespace e2e
