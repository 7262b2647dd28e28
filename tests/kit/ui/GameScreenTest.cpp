// The game screen: what the game flow's requests show, when the popups open, how the Skip button
// slides, which events the buttons raise, and how the haptics toggle starts from the stored
// choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitUiFixture.h"
#include "engine/platform/HapticRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/ui/GameScreenButton.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/LevelText.h"
#include "kit/ui/MainPlayerProgressHandler.h"
#include "kit/ui/SwipeTutorialHandController.h"
#include "kit/ui/UIController.h"

namespace kit::testing {
namespace {

// Drives a UIController through its public requests and compares the panels, label, slider, Skip
// button and stored setting with what each request should leave. Build lays out the parts, wires
// them into the controller while it sleeps and wakes it last, so a test must call Build before it
// touches the fixture's pointers. Delays and slides advance only when the test steps frames, so
// the timing checks count frames on either side of a limit. The last test needs no controller and
// follows the tutorial hand alone.
const engine::Vec2 kSkipHidden{0, -1200};
// 500 units above the hidden place, so a linear slide passes y = -950 half-way.
const engine::Vec2 kSkipShown{0, -700};

// The pointers are borrowed from the scene, stay null until Build and are overwritten by each
// further Build.
class GameScreenTest : public KitUiTest {
protected:
    // The screen as a scene would lay it out; the controller wakes when Build is called.
    void Build() {
        hud = &Panel("Hud");
        // Both popups start closed, so a test that finds one active knows that a request opened
        // it.
        levelUp = &Panel("LevelUp", false);
        gameOver = &Panel("GameOver", false);
        tutorial = &Panel("Tutorial");
        tutorialText = &Panel("TutorialText");
        hapticOn = &Panel("HapticOn");
        hapticOff = &Panel("HapticOff");
        toggle = &Box("HapticBtn", {120, 120}).gameObject().AddComponent<engine::Toggle>();
        skip = &Box("Skip", {300, 120}, kSkipHidden);
        skipMarker = &Box("SkipPosition", {10, 10}, kSkipShown);

        engine::Slider& slider = NewSlider("Progress", &hud->transform());
        auto& bar = slider.gameObject().AddComponent<LevelProgressController>();
        SetField(bar, "_levelSlider", &slider);
        // The handler picks its bar when it wakes, so the default bar is wired first. That bar's
        // object is active, so it is the one chosen and no race bar is needed.
        engine::GameObject& playerBar = Sleeping("PlayerBar", &hud->transform());
        auto& player = playerBar.AddComponent<MainPlayerProgressHandler>();
        SetField(player, "_defaultProgressController", &bar);
        Wake(playerBar);
        progress = &slider;

        engine::GameObject& label = Sleeping("Level", &hud->transform());
        text = &label.AddComponent<engine::Text>();
        auto& levelText = label.AddComponent<LevelText>();
        SetField(levelText, "_levelText", text);
        Wake(label);

        // Built last because its fields point at all the parts above; waking it applies the stored
        // haptics choice to the toggle and the two icons.
        engine::GameObject& o = Sleeping("Screen");
        ui = &o.AddComponent<UIController>();
        SetField(*ui, "_levelProgressController", &player);
        SetField(*ui, "_levelText", &levelText);
        SetField(*ui, "_hudPanel", hud);
        SetField(*ui, "_levelUpPanel", levelUp);
        SetField(*ui, "_gameOverPanel", gameOver);
        SetField(*ui, "_tutorialPanel", tutorial);
        SetField(*ui, "_hapticBtn", toggle);
        SetField(*ui, "_hapticOn", hapticOn);
        SetField(*ui, "_hapticOff", hapticOff);
        SetField(*ui, "_skipButton", skip);
        SetField(*ui, "_skipButtonPosition", skipMarker);
        SetField(*ui, "_tutorialText", tutorialText);
        Wake(o);
    }
    // Keeps the order and any repeats, so comparing the whole list also catches a haptic too many.
    std::vector<HapticKind> Played() const {
        std::vector<HapticKind> kinds;
        for (const engine::HapticRequest& r : haptics.Requests()) kinds.push_back(r.kind);
        return kinds;
    }
    // -1 means nothing is stored, which keeps that case apart from a stored 0 or 1.
    int Stored() const { return store.GetInt(VibrationManager::IsVibrationOn, -1); }

    engine::GameObject *hud = nullptr, *levelUp = nullptr, *gameOver = nullptr, *tutorial = nullptr;
    engine::GameObject *tutorialText = nullptr, *hapticOn = nullptr, *hapticOff = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::RectTransform *skip = nullptr, *skipMarker = nullptr;
    engine::Slider* progress = nullptr;
    engine::Text* text = nullptr;
    UIController* ui = nullptr;
};

TEST_F(GameScreenTest, TheHapticsToggleStartsFromTheStoredChoice) {
    // One stored setting and what start-up should make of it: on is the expected state of the
    // toggle and its icons, storedAfter the value written back. With stored false, value is not
    // used.
    struct Case {
        bool stored;
        int value;
        bool on;
        int storedAfter;
    };
    const Case cases[] = {
        {false, 0, true, 1},  // first start on a fresh device
        {true, 1, true, 1},
        {true, 0, false, 0},
        {true, 2, false, 0},  // anything but 1 is off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(c.value) : "nothing stored");
        // The store outlives each pass, and the previous start-up wrote to it, so it is emptied
        // before the next case.
        store.DeleteAll();
        if (c.stored) store.SetInt(VibrationManager::IsVibrationOn, c.value);
        int notices = 0;
        Build();
        // Subscribed after Build, so the count covers changes made once the controller is awake.
        toggle->onValueChanged.Subscribe([&](bool) { ++notices; });
        EXPECT_EQ(toggle->isOn(), c.on);
        EXPECT_EQ(hapticOn->activeSelf(), c.on);
        EXPECT_EQ(hapticOff->activeSelf(), !c.on);
        EXPECT_EQ(Stored(), c.storedAfter) << "stored again at once";
        EXPECT_EQ(engine::Haptics::Active(), c.on);
        EXPECT_TRUE(Played().empty()) << "start-up plays nothing";
        EXPECT_EQ(notices, 0);
        // No frame is stepped between passes, so the controller is destroyed on the spot rather
        // than left beside the next one.
        scene.DestroyImmediate(ui->gameObject());
    }
}

TEST_F(GameScreenTest, FlippingTheToggleStoresItAndConfirmsOnlyOn) {
    Build();
    toggle->SetIsOn(false);
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(hapticOn->activeSelf());
    EXPECT_TRUE(hapticOff->activeSelf());
    EXPECT_TRUE(haptics.Requests().empty()) << "switched off first: nothing is felt";

    Step();
    toggle->SetIsOn(true);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(hapticOn->activeSelf());
    // The whole list is compared: one soft impact for switching on and none left from switching
    // off.
    EXPECT_EQ(Played(), std::vector<HapticKind>{HapticKind::SoftImpact});
}

TEST_F(GameScreenTest, SetLevelWritesTheLabelAndShowsTheTutorialText) {
    Build();
    // Hides the hint first, so that finding it active after SetLevel proves that SetLevel shows it
    // again.
    ui->ShowSkipButton(true);
    EXPECT_FALSE(tutorialText->activeSelf()) << "the Skip button hides the hint";
    ui->SetLevel(7);
    EXPECT_EQ(text->text(), "Lv. 7");
    EXPECT_TRUE(tutorialText->activeSelf());
    ui->SetLevel(12);
    EXPECT_EQ(text->text(), "Lv. 12");
    // The number is written as it comes, with no lower limit.
    ui->SetLevel(-3);
    EXPECT_EQ(text->text(), "Lv. -3");
}

TEST_F(GameScreenTest, TutorialAndProgressFollowTheirRequests) {
    Build();
    ui->HideTutorial();
    EXPECT_FALSE(tutorial->activeSelf());
    ui->ShowTutorial();
    EXPECT_TRUE(tutorial->activeSelf());
    // The value passes from the controller through the player's handler and its bar to the slider
    // without animation, so no frame is needed before the check.
    ui->SetLevelProgress(0.5f);
    EXPECT_FLOAT_EQ(progress->value(), 0.5f) << "half a bar at once";
    ui->SetTimeScale(0.5f);
    // The screen's Reset keeps the bar at 0.5, unlike LevelProgressController::Reset, which
    // empties it.
    ui->Reset();
    EXPECT_FLOAT_EQ(progress->value(), 0.5f);
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(GameScreenTest, TheSkipButtonSlidesLinearlyInHalfASecond) {
    Build();
    ui->ShowSkipButton(true);
    // 15 of the slide's 30 frames: -1200 + 500 / 2 = -950.
    StepSeconds(0.25f);
    EXPECT_NEAR(skip->anchoredPosition().y, -950.0f, 1.0f) << "half-way at half time";
    StepSeconds(0.25f);
    EXPECT_EQ(skip->anchoredPosition(), kSkipShown);

    ui->ShowSkipButton(true);
    // Longer than a whole slide, so a second slide that moved the button off its place would have
    // had time to show.
    StepSeconds(0.6f);
    EXPECT_EQ(skip->anchoredPosition(), kSkipShown) << "shown twice: still shown";

    ui->ShowSkipButton(false);
    StepSeconds(0.5f);
    EXPECT_EQ(skip->anchoredPosition(), kSkipHidden);
    EXPECT_TRUE(skip->gameObject().activeSelf()) << "hiding only moves it";
}

TEST_F(GameScreenTest, HidingWhileTheSlideInRunsEndsHidden) {
    Build();
    ui->ShowSkipButton(true);
    // 12 of 30 frames, so the button is near y = -1000 when the hide takes over.
    StepSeconds(0.2f);
    ui->ShowSkipButton(false);
    StepSeconds(0.5f);
    EXPECT_EQ(skip->anchoredPosition(), kSkipHidden);
    // The slide-in had 0.3 s left when it was interrupted; waiting on shows that it does not pull
    // the button back.
    StepSeconds(0.5f);
    EXPECT_EQ(skip->anchoredPosition(), kSkipHidden);
}

TEST_F(GameScreenTest, TheShownPlaceIsReadAtEachSlideIn) {
    Build();
    // Moved after the controller woke, so a position remembered from wake-up would fail here.
    skipMarker->SetAnchoredPosition({100, -600});
    ui->ShowSkipButton(true);
    StepSeconds(0.5f);
    EXPECT_EQ(skip->anchoredPosition(), engine::Vec2(100, -600));
}

TEST_F(GameScreenTest, TheGameOverPopupOpensAfterItsDelay) {
    Build();
    ui->ShowSkipButton(true);
    StepSeconds(0.5f);
    ui->ShowGameOver();
    // 5 frames are 0.083 s, short of the 0.1 s delay; the 2 frames that follow make 0.117 s, just
    // past it.
    Step(5);
    EXPECT_FALSE(gameOver->activeSelf());
    Step(2);
    EXPECT_TRUE(gameOver->activeSelf()) << "0.1 s later";
    EXPECT_FALSE(levelUp->activeSelf());
    StepSeconds(0.5f);
    EXPECT_EQ(skip->anchoredPosition(), kSkipHidden) << "the Skip button slid away at once";
}

TEST_F(GameScreenTest, ALevelUpAfterAGameOverLeavesOnlyTheLevelUpPopup) {
    Build();
    ui->ShowGameOver();
    StepSeconds(0.5f);
    ui->ShowLevelUp();
    // 114 frames, just short of the 2 s delay of the level-up popup. The 9 frames after the checks
    // bring it to 2.05 s, and opening that popup closes the game-over one.
    StepSeconds(1.9f);
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FALSE(levelUp->activeSelf());
    StepSeconds(0.15f);
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_TRUE(levelUp->activeSelf());
}

TEST_F(GameScreenTest, AGameOverOpeningAfterTheLevelUpLeavesBoth) {
    Build();
    ui->ShowLevelUp();
    StepSeconds(2.05f);
    // Asserted because the test means nothing unless the level-up popup is already open when the
    // game over arrives. The reverse order differs: opening the game over closes nothing.
    ASSERT_TRUE(levelUp->activeSelf());
    ui->ShowGameOver();
    StepSeconds(0.15f);
    EXPECT_TRUE(levelUp->activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
}

TEST_F(GameScreenTest, PopupRequestsAreNeitherMergedNorCancelled) {
    Build();
    ui->ShowGameOver();
    // Closes the panels while the game over is still waiting for its 0.1 s; the click does not
    // cancel that wait.
    ui->OnReplayBtnClick();
    EXPECT_FALSE(gameOver->activeSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(gameOver->activeSelf()) << "a waiting popup still opens after its button closed both";
}

TEST_F(GameScreenTest, ButtonsCloseThePopupsThenRaiseTheirEvent) {
    Build();
    std::vector<std::string> heard;
    // Evaluated inside the handlers, so each entry records whether the popups were already closed
    // when the event was raised. Raising the event first would give "next, popup open" and fail
    // the comparison.
    auto popupsOff = [&] { return !levelUp->activeSelf() && !gameOver->activeSelf(); };
    ui->NextLevelBtnClickedEvent.Subscribe(
        [&] { heard.push_back(popupsOff() ? "next" : "next, popup open"); });
    ui->ReplayBtnClickedEvent.Subscribe(
        [&] { heard.push_back(popupsOff() ? "replay" : "replay, popup open"); });
    ui->SkipBtnClickedEvent.Subscribe([&] { heard.push_back("skip"); });

    // Opened directly, which avoids waiting out the popup delays.
    levelUp->SetActive(true);
    ui->OnNextLevelBtnClick();
    gameOver->SetActive(true);
    ui->OnReplayBtnClick();
    levelUp->SetActive(true);
    ui->OnSkipBtnClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"next", "replay", "skip"}));
    EXPECT_TRUE(levelUp->activeSelf()) << "Skip touches no panel";
    // Longer than the 2 s popup delay and the 0.5 s slide together, so a late effect of the Skip
    // click would show.
    StepSeconds(3);
    EXPECT_EQ(skip->anchoredPosition(), kSkipHidden) << "nor the button";
}

TEST_F(GameScreenTest, SceneButtonsReachTheirOperations) {
    Build();
    std::vector<std::string> heard;
    ui->NextLevelBtnClickedEvent.Subscribe([&] { heard.push_back("next"); });
    ui->ReplayBtnClickedEvent.Subscribe([&] { heard.push_back("replay"); });
    ui->SkipBtnClickedEvent.Subscribe([&] { heard.push_back("skip"); });
    // The order differs from that of the subscriptions, so the list shows that each action reaches
    // its own event.
    for (GameScreenButtonAction action :
         {GameScreenButtonAction::Skip, GameScreenButtonAction::NextLevel, GameScreenButtonAction::Replay}) {
        engine::GameObject& o = Sleeping("Button");
        o.AddComponent<engine::Image>();
        engine::Button& button = o.AddComponent<engine::Button>();
        // The action is the one field set here; the button reaches the controller without being
        // handed it.
        SetField(o.AddComponent<GameScreenButton>(), "_action", action);
        Wake(o);
        button.Press();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"skip", "next", "replay"}));
}

TEST_F(GameScreenTest, TheHandSwingsOnceAroundWhereItSits) {
    engine::GameObject& o = Sleeping("Hand");
    auto& rect = *o.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({540, 500});
    auto& hand = o.AddComponent<SwipeTutorialHandController>();
    // A linear ease makes the path easy to compute: 300 units a second, or 5 units a frame, so the
    // first frame ends near x = 535.
    SetField(hand, "_easeType", engine::tween::Ease::Linear);
    Wake(o);
    Step();  // its first frame builds the swings
    const engine::Vec2 at = rect.anchoredPosition();
    EXPECT_NEAR(at.x, 540 - 300 * kFrame, 0.5f) << "on its way left";
    struct Check {
        float seconds;  // since the first frame
        engine::Vec2 expected;
    };
    // The end of each one-second leg: out to the left and back, right and back, then the same
    // along y, first to 200 and then to 800.
    const Check checks[] = {
        {1, {240, 500}}, {2, {540, 500}}, {3, {840, 500}}, {4, {540, 500}},
        {5, {540, 200}}, {6, {540, 500}}, {7, {540, 800}}, {8, {540, 500}},
    };
    // One frame has already run, so the first wait is 59 frames and lands on 1 s. The tolerance of
    // 6 leaves room for one frame of travel, 5 units.
    float elapsed = kFrame;
    for (const Check& c : checks) {
        StepSeconds(c.seconds - elapsed);
        elapsed = c.seconds;
        EXPECT_NEAR(rect.anchoredPosition().x, c.expected.x, 6.0f) << c.seconds << " s";
        EXPECT_NEAR(rect.anchoredPosition().y, c.expected.y, 6.0f) << c.seconds << " s";
    }
    StepSeconds(2);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(540, 500)) << "once, 8 s in all";
    // The sequence has ended rather than started another round.
    EXPECT_FALSE(hand.moveSequence().IsActive());
}

}  // namespace
}  // namespace kit::testing
