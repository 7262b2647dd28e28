// The one-axis slide control: the finger's sideways position drives a body along world +X one to
// one, times the sensitivity.
//
//   SlideControl  { "_inputController": {"ref": "input"}, "_sensitivity": 2 }
//   SlideMovement { "_slideControl": {"ref": "slide"}, "_body": {"ref": "player"} }
//
// Moving the finger 0.5 units right within one 0.02 s step at sensitivity 2 sets the velocity to
// (50, 0, 0) for that step: the body moves exactly 1 unit.
#include <gtest/gtest.h>

#include <vector>

#include "kit/input/SlideControl.h"
#include "kit/input/SlideMovement.h"
#include "tests/kit/input/MoverFixture.h"

using engine::Vec3;
using kittest::Ref;

namespace {

class SlideTest : public MoverFixture {
protected:
    SlideControl& Slide(nlohmann::json fields) {
        fields["_inputController"] = Ref("input");
        SlideControl& slide = Build<SlideControl>("Slide", fields, {{"input", controller}});
        BuildOn<SlideMovement>(*character, {{"_slideControl", Ref("slide")}, {"_body", Ref("body")}},
                               {{"slide", &slide}, {"body", body}});
        return slide;
    }
};

TEST_F(SlideTest, TheBodyFollowsTheFingerOneToOne) {
    Slide({{"_sensitivity", 2}});
    Press(0, 0);
    Step();
    MoveTo(0.5f, 0);
    Step();
    ExpectNear(body->velocity(), {50, 0, 0}, 0.01f);
    EXPECT_NEAR(character->transform().position().x, 1.0f, 1e-3f);
    Step();  // held still: Δ = 0
    ExpectNear(body->velocity(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(character->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(SlideTest, EventsCarryTheSlidePosition) {
    SlideControl& slide = Slide({{"_sensitivity", 3}});
    std::vector<float> taps, moves, releases;
    slide.MouseTapEvent.Subscribe([&](float s) { taps.push_back(s); });
    slide.MouseMoveEvent.Subscribe([&](float s) { moves.push_back(s); });
    slide.MouseReleaseEvent.Subscribe([&](float s) { releases.push_back(s); });
    Press(1, 5);
    Step();
    MoveTo(-2, 5);
    Step();
    Release(-2, 5);
    Step();
    ASSERT_EQ(taps.size(), 1u);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_NEAR(taps[0], 3, 1e-3f);
    EXPECT_NEAR(moves[0], -6, 1e-3f);
    EXPECT_NEAR(releases[0], -6, 1e-3f);
    EXPECT_NEAR(slide.GetCurrentSlidePosition(), -6, 1e-3f);
}

TEST_F(SlideTest, HoldingStillZeroesTheVelocityEveryStepFallIncluded) {
    Slide({});
    character->transform().SetPosition({0, 10, 0});
    Press(0, 0);
    Step(20);
    // Each step starts from rest: only one step's worth of gravity is ever gained.
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 0.01f);
    EXPECT_GT(character->transform().position().y, 9.9f);
}

TEST_F(SlideTest, ReleaseStopsTheBodyAtOnce) {
    Slide({});
    Press(0, 0);
    Step();
    MoveTo(1, 0);
    Step();
    ASSERT_GT(body->velocity().x, 1.0f);
    body->SetVelocity({5, 5, 5});
    Release(1, 0);
    Step();
    // The release runs after this frame's physics step; the body is still from then on.
    EXPECT_EQ(body->velocity(), Vec3(0, 0, 0));
    const float x = character->transform().position().x;
    Step(3);
    EXPECT_NEAR(character->transform().position().x, x, 1e-4f);
}

TEST_F(SlideTest, SeveralStepsInOneFrameMoveInTheFirstOnly) {
    Slide({});
    Press(0, 0);
    Step();
    frameDelta = 0.06f;  // three physics steps a frame
    MoveTo(0.6f, 0);
    Step();
    EXPECT_NEAR(character->transform().position().x, 0.6f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f) << "the later steps saw no change";
}

TEST_F(SlideTest, AVerticalSlideStillMovesAlongWorldX) {
    Slide({{"_isHorizontalSlide", false}});
    Press(0, 0);
    Step();
    MoveTo(0, 0.4f);  // up the screen
    Step();
    ExpectNear(body->velocity(), {20, 0, 0}, 0.01f);
}

}  // namespace
