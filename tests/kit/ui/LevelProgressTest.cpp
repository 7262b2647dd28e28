// Level progress: a slider set at once or filled over 0.5 s by one kept tween, and the player's
// bar chosen once between the single-player bar and the race display's.
#include <gtest/gtest.h>

#include "KitUiFixture.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/MainPlayerProgressHandler.h"

namespace kit::testing {
namespace {

// Checks the bar controller on a real slider, both set at once and animated, and then the handler
// that forwards the player's progress to one of two such bars. An animated set starts from the
// value on screen and lasts 30 frames, so the tests look one frame before the end and again at it.
// The handler makes its choice when it wakes, which is why the bars' active flags are set before
// that.
class LevelProgressTest : public KitUiTest {
protected:
    LevelProgressController& Bar(const std::string& name, engine::Transform* parent = nullptr) {
        engine::Slider& slider = NewSlider(name, parent);
        auto& bar = slider.gameObject().AddComponent<LevelProgressController>();
        SetField(bar, "_levelSlider", &slider);
        return bar;
    }
    // Reads the slider itself, so the tests judge what is on screen rather than what the
    // controller reports.
    float Shown(LevelProgressController& bar) { return bar.slider()->value(); }
};

TEST_F(LevelProgressTest, AnImmediateSetShowsAtOnce) {
    LevelProgressController& bar = Bar("Bar");
    bar.SetProgress(0.3f, false);
    EXPECT_FLOAT_EQ(Shown(bar), 0.3f);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.3f);
}

TEST_F(LevelProgressTest, AnAnimatedSetFillsInHalfASecond) {
    LevelProgressController& bar = Bar("Bar");
    bar.SetProgress(0.4f, true);
    EXPECT_FLOAT_EQ(Shown(bar), 0.0f) << "the fill starts from what the bar shows";
    // One frame short of the 30 that make 0.5 s, so the fill must be close to its end but not
    // there.
    Step(29);
    EXPECT_GT(Shown(bar), 0.3f);
    EXPECT_LT(Shown(bar), 0.4f);
    Step(1);
    EXPECT_FLOAT_EQ(Shown(bar), 0.4f);
}

TEST_F(LevelProgressTest, ASecondAnimatedSetRestartsFromTheValueShown) {
    LevelProgressController& bar = Bar("Bar");
    bar.SetProgress(0.4f, true);
    StepSeconds(0.2f);
    const float shown = Shown(bar);
    ASSERT_GT(shown, 0.1f);
    ASSERT_LT(shown, 0.4f);
    // Interrupts the first fill after 12 frames; the full 0.5 s is counted again from here.
    bar.SetProgress(0.8f, true);
    Step(1);
    EXPECT_GT(Shown(bar), shown) << "runs on from the value shown, not from 0 or 0.4";
    EXPECT_LT(Shown(bar), shown + 0.1f);
    Step(28);
    EXPECT_LT(Shown(bar), 0.8f);
    Step(1);
    EXPECT_FLOAT_EQ(Shown(bar), 0.8f) << "0.5 s after the second set";

    // The kept tween runs again after it completed.
    StepSeconds(1);
    bar.SetProgress(0.2f, true);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Shown(bar), 0.2f);
}

TEST_F(LevelProgressTest, AnImmediateSetLeavesARunningFillToRun) {
    LevelProgressController& bar = Bar("Bar");
    bar.SetProgress(1.0f, true);
    Step(5);
    // Writes the slider but does not stop the tween, whose next frame overwrites the 0.1 and runs
    // on to its own target of 1.
    bar.SetProgress(0.1f, false);
    EXPECT_FLOAT_EQ(Shown(bar), 0.1f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Shown(bar), 1.0f);
}

TEST_F(LevelProgressTest, ResetStopsTheFillAndTheNextSetMakesANewOne) {
    LevelProgressController& bar = Bar("Bar");
    bar.SetProgress(0.8f, true);
    // The fill is a third of the way through its time, so Reset has a live tween to kill as well
    // as a slider to empty.
    Step(10);
    bar.Reset();
    EXPECT_FLOAT_EQ(Shown(bar), 0.0f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Shown(bar), 0.0f) << "the killed fill writes no more";

    bar.SetProgress(0.5f, true);
    Step(1);
    EXPECT_GT(Shown(bar), 0.0f);
    EXPECT_LT(Shown(bar), 0.1f) << "a new fill, from 0";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Shown(bar), 0.5f);
}

TEST_F(LevelProgressTest, ThePlayersBarIsChosenOnceByTheDefaultBarsOwnFlag) {
    // The three flags set up the scene before the handler wakes; expectDefault tells which bar it
    // must then pick.
    struct Case {
        bool defaultActive;
        bool parentActive;
        bool raceActive;
        bool expectDefault;
    };
    const Case cases[] = {
        {true, true, true, true},     // the race bars showing too does not matter
        {true, false, true, true},    // the default bar's own flag, whatever its parent
        {false, true, true, false},   // switched off: the race display's player bar
        {false, true, false, false},  // even when the race display is off as well
    };
    for (const Case& c : cases) {
        // With the parent off, the default bar is not visible although its own flag is on. That is
        // the second case, and it still picks the default bar.
        engine::GameObject& hud = Panel("Hud", c.parentActive);
        LevelProgressController& single = Bar("Single", &hud.transform());
        single.gameObject().SetActive(c.defaultActive);
        LevelProgressController& race = Bar("RacePlayer");
        race.gameObject().SetActive(c.raceActive);
        engine::GameObject& o = Sleeping("Player");
        auto& player = o.AddComponent<MainPlayerProgressHandler>();
        SetField(player, "_defaultProgressController", &single);
        SetField(player, "_multiplayerProgressController", &race);
        Wake(o);

        LevelProgressController& chosen = c.expectDefault ? single : race;
        LevelProgressController& other = c.expectDefault ? race : single;
        EXPECT_EQ(player.current(), &chosen);
        player.SetProgress(0.6f, false);
        EXPECT_FLOAT_EQ(Shown(chosen), 0.6f);
        // The bar not chosen must stay at 0, which shows that progress goes to one bar and not to
        // both.
        EXPECT_FLOAT_EQ(Shown(other), 0.0f);
        EXPECT_FLOAT_EQ(player.GetProgress(), 0.6f);

        // Flips the flag the choice was based on; a handler that looked again would now switch
        // bars.
        single.gameObject().SetActive(!c.defaultActive);
        EXPECT_EQ(player.current(), &chosen) << "never revised";
        player.Reset();
        EXPECT_FLOAT_EQ(Shown(chosen), 0.0f);
        scene.Destroy(hud);
        scene.Destroy(race.gameObject());
        scene.Destroy(o);
        // Steps a frame after the destroy calls, so the next case starts without this one's
        // objects.
        Step();
    }
}

}  // namespace
}  // namespace kit::testing
