// The race display: bots' bars addressed after the player's, colours handed out in hierarchy
// order, and the leader marked on every fifth frame once above 0.05.
#include <gtest/gtest.h>

#include <vector>

#include "KitUiFixture.h"
#include "engine/core/Time.h"
#include "kit/ui/BotProgressGroupValueSetter.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/ProgressColorChanger.h"
#include "kit/ui/ProgressFirstPlaceChanger.h"
#include "kit/ui/ProgressGroupColorChanger.h"
#include "kit/ui/ProgressGroupFirstPlaceHandler.h"

namespace kit::testing {
namespace {

// Assembles a race group of slider bars and checks the three group components that act on them:
// one addresses the bots, one marks the leader and one, when colours are given, paints the lanes.
// Build() has to come first in each test, since it fills the lanes and the component pointers that
// the other helpers use. Set() then writes progress directly to a bar, and FramesUntilMarked()
// runs frames until the leader component has reacted.
class RaceGroupTest : public KitUiTest {
protected:
    struct Lane {
        LevelProgressController* bar;
        engine::GameObject* first;
        engine::GameObject* other;
        engine::Image* fill;
    };

    // A group of `count` bars (the player's first), each with its colour and first-place parts;
    // a lane listed in `inactive` is switched off before the group wakes.
    void Build(int count, std::vector<engine::Color> colors = {}, int inactive = -1) {
        // The group sleeps until every lane and every field is in place, so the group components
        // first run with the full hierarchy below them.
        group = &Sleeping("Race");
        for (int i = 0; i < count; ++i) {
            engine::Slider& slider = NewSlider("Lane", &group->transform());
            engine::GameObject& o = slider.gameObject();
            // Each lane is also off while its parts are added, and is switched on or left off at
            // the end of the loop.
            o.SetActive(false);
            Lane lane{};
            lane.bar = &o.AddComponent<LevelProgressController>();
            SetField(*lane.bar, "_levelSlider", &slider);
            lane.first = &Panel("First");
            lane.other = &Panel("Other");
            lane.fill = Box("Fill", {10, 10}, {0, 0}, &o.transform()).GetComponent<engine::Image>();
            engine::Image* marker =
                Box("Marker", {10, 10}, {0, 0}, &o.transform()).GetComponent<engine::Image>();
            engine::Image* second =
                Box("Marker2", {10, 10}, {0, 0}, &o.transform()).GetComponent<engine::Image>();
            auto& place = o.AddComponent<ProgressFirstPlaceChanger>();
            SetField(place, "_firstPlaceIndicator", &lane.first->transform());
            SetField(place, "_otherPlaceIndicator", &lane.other->transform());
            auto& color = o.AddComponent<ProgressColorChanger>();
            SetField(color, "_progressFillImage", lane.fill);
            SetField(color, "_progressPositionIndicator", marker);
            SetField(color, "_progressPositionSecondaryIndicator", second);
            // With the default of -1 no index matches, so every lane is switched on.
            o.SetActive(i != inactive);
            lanes.push_back(lane);
        }
        bots = &group->AddComponent<BotProgressGroupValueSetter>();
        leader = &group->AddComponent<ProgressGroupFirstPlaceHandler>();
        // The colour component exists only when colours are passed, so the other tests run without
        // it. Its list is set before the wake below because the colours are applied by the time
        // Build() returns.
        if (!colors.empty()) SetField(group->AddComponent<ProgressGroupColorChanger>(), "_colors", colors);
        Wake(*group);
    }
    // False asks for the value at once instead of an animated fill, so GetProgress() can be read
    // without running a frame.
    void Set(int lane, float value) { lanes[static_cast<std::size_t>(lane)].bar->SetProgress(value, false); }
    bool Marked(int lane) const {
        const Lane& l = lanes[static_cast<std::size_t>(lane)];
        // The two indicators must be opposites, so a lane with both on or both off fails here
        // whatever the caller expected.
        EXPECT_NE(l.first->activeSelf(), l.other->activeSelf());
        return l.first->activeSelf();
    }
    // Frames until some bar is marked at `lane`; -1 if not within `limit`.
    int FramesUntilMarked(int lane, int limit = 10) {
        // The lane should be unmarked on entry. If it already carried the mark, the first frame
        // would return 1, and the frame-count check would fail on four frames out of five. The
        // default limit of 10 spans two full rounds of five.
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (Marked(lane)) {
                EXPECT_EQ(engine::Time::FrameCount() % 5, 0) << "only every fifth frame";
                return n;
            }
        }
        return -1;
    }

    engine::GameObject* group = nullptr;
    std::vector<Lane> lanes;
    BotProgressGroupValueSetter* bots = nullptr;
    ProgressGroupFirstPlaceHandler* leader = nullptr;
};

TEST_F(RaceGroupTest, EveryLaneStartsUnmarked) {
    Build(3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Marked(i));
    EXPECT_EQ(leader->currentFirstPlaceIndex(), -1);
}

TEST_F(RaceGroupTest, TheFirstOfEqualLeadersIsMarkedAndTheMarkMoves) {
    Build(3);
    Set(0, 0.5f);
    Set(1, 0.5f);
    Set(2, 0.2f);
    const int frames = FramesUntilMarked(0);
    EXPECT_GE(frames, 1);
    // A multiple of five comes up at least once in any five consecutive frames, so the wait can't
    // be longer than that.
    EXPECT_LE(frames, 5);
    EXPECT_FALSE(Marked(1));

    // The mark came on a multiple of five, so two more frames leave the count between updates; the
    // next one is three frames away.
    Step(2);
    Set(1, 0.6f);
    const int moved = FramesUntilMarked(1);
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 5);
    EXPECT_FALSE(Marked(0)) << "the old leader is switched back";
    EXPECT_EQ(leader->currentFirstPlaceIndex(), 1);
}

TEST_F(RaceGroupTest, OnlyALeadAboveFivePercentIsMarked) {
    Build(3);
    // All three lanes tie at 0.04, so a leader exists by order, yet the threshold keeps it
    // unmarked through two rounds.
    for (int i = 0; i < 3; ++i) Set(i, 0.04f);
    EXPECT_EQ(FramesUntilMarked(0), -1);
    Set(2, 0.05f);
    EXPECT_EQ(FramesUntilMarked(2), -1) << "0.05 exactly is not above it";
    Set(2, 0.051f);
    EXPECT_NE(FramesUntilMarked(2), -1);

    for (int i = 0; i < 3; ++i) Set(i, 0);
    // Ten frames give the leader component two chances to clear the mark. With no bar above 0.05
    // it changes nothing, so the mark stays on lane 2.
    Step(10);
    EXPECT_TRUE(Marked(2)) << "bars reset to 0 leave the last leader marked";
}

TEST_F(RaceGroupTest, BotsCountFromTheSecondBar) {
    Build(3);
    EXPECT_EQ(bots->botCount(), 2);
    // Bot i is lane i + 1: bot 0 fills lanes[1] and bot 1 fills lanes[2]. Bot 2 would need a
    // fourth bar, so that call below is only logged.
    bots->SetProgress(0, 0.3f, false);
    bots->SetProgress(1, 0.7f, false);
    EXPECT_FLOAT_EQ(lanes[0].bar->GetProgress(), 0.0f) << "the player's bar is not a bot";
    EXPECT_FLOAT_EQ(lanes[1].bar->GetProgress(), 0.3f);
    EXPECT_FLOAT_EQ(lanes[2].bar->GetProgress(), 0.7f);

    engine::log::Capture log;
    bots->SetProgress(2, 0.9f, false);
    EXPECT_TRUE(log.Contains("no bot 2"));

    // This starts an animated fill toward 0.9. Reset() has to end it as well as zero the bars, or
    // the second that follows would raise lane 1 again.
    bots->SetProgress(0, 0.9f, true);
    bots->Reset();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(lanes[1].bar->GetProgress(), 0.0f) << "the fill was stopped";
    EXPECT_FLOAT_EQ(lanes[2].bar->GetProgress(), 0.0f);
}

TEST_F(RaceGroupTest, InactiveBarsTakeNoPlaceInTheGroup) {
    // Lane 1 is off, so the group sees lanes 0 and 2. Bot 0 is then lanes[2], which also gets the
    // second colour, green, and blue goes unused.
    Build(3, {engine::Color::kRed, engine::Color::kGreen, engine::Color::kBlue}, 1);
    EXPECT_EQ(bots->botCount(), 1);
    bots->SetProgress(0, 0.4f, false);
    EXPECT_FLOAT_EQ(lanes[2].bar->GetProgress(), 0.4f);
    EXPECT_EQ(lanes[0].fill->color(), engine::Color::kRed);
    EXPECT_EQ(lanes[2].fill->color(), engine::Color::kGreen) << "the second colour to the second active bar";
}

TEST_F(RaceGroupTest, EachBarTakesItsColour) {
    const std::vector<engine::Color> colors = {engine::Color::kRed, engine::Color::kGreen,
                                               engine::Color::kBlue};
    Build(3, colors);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lanes[i].fill->color(), colors[i]);
        // Lane keeps no pointer to the two marker images, so they are reached as direct children
        // of the bar, together with the fill.
        for (engine::Transform* child : lanes[i].bar->transform().children())
            if (auto* image = child->GetComponent<engine::Image>()) {
                EXPECT_EQ(image->color(), colors[i]);
            }
    }
}

TEST_F(RaceGroupTest, TooFewColoursColourWhatTheyCanAndSaySo) {
    // The capture must exist before Build(), because the message is logged while the group wakes.
    engine::log::Capture log;
    Build(3, {engine::Color::kRed});
    EXPECT_EQ(lanes[0].fill->color(), engine::Color::kRed);
    // Lanes past the end of the list keep the white they had; the single colour is not repeated.
    EXPECT_EQ(lanes[1].fill->color(), engine::Color::kWhite);
    EXPECT_TRUE(log.Contains("1 colours for 3 bars"));
}

}  // namespace
}  // namespace kit::testing
