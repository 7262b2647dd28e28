// In-world progress bars: the linear bar's trailing layer and its timings, the ring's arc and its
// rise and fall, as the tween library plays them frame by frame.
#include <gtest/gtest.h>

#include "KitUiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/ui/InGameLinearAbstractProgressBar.h"
#include "kit/ui/InGameRadialAbstractProgressBar.h"

namespace kit::testing {
namespace {

using AmbrelGames::InGameLinearAbstractProgressBar;
using AmbrelGames::InGameRadialAbstractProgressBar;

// Builds linear and radial bars with known start values, changes them and steps frames to check
// the fills and the show and hide motions. In the linear bar one slider jumps to the new value and
// the other follows after a wait, with the direction of the change deciding which; the ring writes
// its fill to a material value instead. Both fixtures wire the fields while the object is
// inactive, since waking applies the start value and the start visibility. GetValue gives the
// target at once, so the tests read the sliders or the arc to see the motion.
class LinearBarTest : public KitUiTest {
protected:
    // Wakes the bar after wiring, so it starts at the given value. The back and front pointers
    // refer to the bar built last.
    InGameLinearAbstractProgressBar& Bar(float value, bool oneLayer = false) {
        engine::GameObject& o = Sleeping("Bar");
        back = &NewSlider("Back", &o.transform());
        front = &NewSlider("Front", &o.transform());
        auto& bar = o.AddComponent<InGameLinearAbstractProgressBar>();
        SetField(bar, "_backSlider", back);
        SetField(bar, "_frontSlider", front);
        SetField(bar, "_useOneLayer", oneLayer);
        SetField(bar, "_currentValue", value);
        Wake(o);
        return bar;
    }
    engine::Slider* back = nullptr;
    engine::Slider* front = nullptr;
};

TEST_F(LinearBarTest, ALossDropsTheFrontAndTheBackFollowsAfterItsDelay) {
    InGameLinearAbstractProgressBar& bar = Bar(0.5f);
    bar.SetValue(0.2f);
    EXPECT_FLOAT_EQ(front->value(), 0.2f) << "at once";
    // Frame counts: 23 frames (0.383 s) end inside the 0.4 s wait, 10 more reach 0.55 s, where 0.5
    // - 0.15 = 0.35. Another 8 reach 0.683 s, just before the end at 0.7 s, and the last 2 pass
    // it.
    StepSeconds(0.38f);
    EXPECT_FLOAT_EQ(back->value(), 0.5f) << "still waiting";
    StepSeconds(0.17f);  // 0.15 s into the fall at one unit a second
    EXPECT_NEAR(back->value(), 0.35f, 0.02f);
    StepSeconds(0.13f);
    EXPECT_GT(back->value(), 0.2f);
    StepSeconds(0.03f);
    EXPECT_FLOAT_EQ(back->value(), 0.2f) << "0.3 s of fall after 0.4 s of wait";
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.2f);
}

TEST_F(LinearBarTest, AGainMarksTheBackAndTheFrontCatchesUp) {
    InGameLinearAbstractProgressBar& bar = Bar(0.2f);
    bar.SetValue(0.7f);
    EXPECT_FLOAT_EQ(back->value(), 0.7f) << "at once";
    StepSeconds(0.38f);
    EXPECT_FLOAT_EQ(front->value(), 0.2f);
    // 53 frames in all, 0.883 s, so the front has climbed for 0.483 s and stands near 0.683.
    StepSeconds(0.5f);
    EXPECT_GT(front->value(), 0.6f);
    EXPECT_LT(front->value(), 0.7f);
    StepSeconds(0.03f);
    EXPECT_FLOAT_EQ(front->value(), 0.7f) << "0.5 s after the 0.4 s wait";
}

TEST_F(LinearBarTest, OneLayerMovesTheFrontOnlyAtOnce) {
    InGameLinearAbstractProgressBar& bar = Bar(0.2f, true);
    EXPECT_FALSE(back->gameObject().activeSelf());
    bar.SetValue(0.7f);
    // With one layer there is no wait: 6 frames are 0.1 s, and 0.2 + 0.1 = 0.3.
    Step(6);
    EXPECT_NEAR(front->value(), 0.3f, 0.01f) << "moving from the first frame";
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(front->value(), 0.7f);
}

TEST_F(LinearBarTest, ValuesAreClampedAndAnImmediateSetStopsTheFills) {
    InGameLinearAbstractProgressBar& bar = Bar(0.2f);
    bar.SetValue(1.4f);
    EXPECT_FLOAT_EQ(bar.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(back->value(), 1.0f) << "the slider holds it within its range";
    // Takes the front past its 0.4 s wait and into its climb, so the immediate set has a running
    // fill to stop.
    StepSeconds(0.5f);
    bar.SetValueImmediately(-2);
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.0f);
    // The stopped fill had about 0.7 s to go, so it would have reached 1 by now had it survived.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(front->value(), 0.0f) << "the fill was killed";
    EXPECT_FLOAT_EQ(back->value(), 0.0f);
    bar.SetValue(0.5f);
    // Reset comes while the new fill is still waiting, and must stop it before it has moved.
    bar.Reset();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(front->value(), 0.0f);
}

TEST_F(LinearBarTest, HideAndShowScaleTheBar) {
    InGameLinearAbstractProgressBar& bar = Bar(0.5f);
    engine::tween::Tween hide = bar.Hide(false);
    EXPECT_TRUE(hide.IsActive());
    StepSeconds(0.32f);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.transform().localScale(), engine::Vec3(0));

    bar.Show();
    EXPECT_TRUE(bar.gameObject().activeSelf());
    StepSeconds(0.32f);
    EXPECT_EQ(bar.transform().localScale(), engine::Vec3(1));

    // Hiding deactivates the object when its tween ends. Show must therefore kill that tween, or
    // the bar would vanish in the middle of growing back.
    bar.Hide(false);
    Step(3);
    bar.Show();
    StepSeconds(0.5f);
    EXPECT_TRUE(bar.gameObject().activeSelf()) << "the show stopped the hide before it could end";
    EXPECT_EQ(bar.transform().localScale(), engine::Vec3(1));

    // An immediate hide has nothing to play, so the tween it returns is not active.
    EXPECT_FALSE(bar.Hide(true).IsActive());
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.transform().localScale(), engine::Vec3(0));
}

TEST_F(LinearBarTest, HiddenAtStartWhenAsked) {
    engine::GameObject& o = Sleeping("Bar");
    engine::Slider& f = NewSlider("Front", &o.transform());
    auto& bar = o.AddComponent<InGameLinearAbstractProgressBar>();
    SetField(bar, "_frontSlider", &f);
    // One layer needs no back slider, so that field stays unset.
    SetField(bar, "_useOneLayer", true);
    SetField(bar, "_hideAtStart", true);
    SetField(bar, "_currentValue", 0.6f);
    Wake(o);
    // Waking the object runs the start-up that switches it off again, yet the start value still
    // reaches the slider.
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(o.transform().localScale(), engine::Vec3(0));
    EXPECT_FLOAT_EQ(f.value(), 0.6f);
}

// ---- the ring

class RadialBarTest : public KitUiTest {
protected:
    // Places the ring at a local height of 2 with zero scale, the rest pose that hiding returns
    // to. Showing adds 0.5 to the height and brings the scale to 1.5. A shared material, if given,
    // is set before the ring wakes.
    InGameRadialAbstractProgressBar& Ring(bool hideAtStart = false, engine::MaterialPtr shared = nullptr) {
        engine::GameObject& root = scene.CreateGameObject("Unit");
        engine::GameObject& o = scene.CreateGameObject("Ring", &root.transform());
        o.transform().SetLocalPosition({0, 2, 0});
        o.transform().SetLocalScale(engine::Vec3(0));
        o.SetActive(false);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        if (shared) sprite.SetSharedMaterial(shared);
        auto& ring = o.AddComponent<InGameRadialAbstractProgressBar>();
        SetField(ring, "_progressBar", &sprite);
        SetField(ring, "_moveUpAmount", 0.5f);
        SetField(ring, "_scaleUpFactor", 1.5f);
        SetField(ring, "_hideAtStart", hideAtStart);
        SetField(ring, "_currentValue", 0.25f);
        o.SetActive(true);
        return ring;
    }
    // The arc is the unfilled part in degrees, 360 * (1 - value): 0.25 gives 270, 0.5 gives 180
    // and a full ring gives 0.
    static float Arc(InGameRadialAbstractProgressBar& ring) { return ring.material()->GetFloat("_Arc2"); }
};

TEST_F(RadialBarTest, OnCreationTheRingRisesAndGrows) {
    InGameRadialAbstractProgressBar& ring = Ring();
    EXPECT_FLOAT_EQ(Arc(ring), 270.0f);
    StepSeconds(0.15f);
    EXPECT_NEAR(ring.transform().localPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(ring.transform().localScale().x, 1.5f, 1e-4f);
}

TEST_F(RadialBarTest, TheArcFillsAtItsSpeed) {
    InGameRadialAbstractProgressBar& ring = Ring();
    ring.SetValueImmediately(0.25f);
    EXPECT_FLOAT_EQ(Arc(ring), 270.0f);
    ring.SetValue(1);
    EXPECT_FLOAT_EQ(ring.GetValue(), 1.0f) << "the target at once";
    // 42 frames cover 252 of the 270 degrees; the 3 frames that follow bring it to 0.75 s and
    // close the ring.
    StepSeconds(0.7f);
    EXPECT_GT(Arc(ring), 0.0f);
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(Arc(ring), 0.0f) << "270 degrees at 360 a second";

    ring.SetValue(0);
    Step(3);
    ring.SetValue(0.5f);
    // Long enough for the first fill, had it kept running, to carry the arc on to 360 instead of
    // 180.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Arc(ring), 180.0f) << "the second fill stopped the first";
    ring.Reset();
    EXPECT_FLOAT_EQ(Arc(ring), 360.0f);
}

TEST_F(RadialBarTest, EachRingFillsItsOwnMaterial) {
    engine::MaterialPtr shared = engine::Material::Create("ring");
    InGameRadialAbstractProgressBar& a = Ring(false, shared);
    InGameRadialAbstractProgressBar& b = Ring(false, shared);
    a.SetValueImmediately(1);
    EXPECT_FLOAT_EQ(Arc(a), 0.0f);
    EXPECT_FLOAT_EQ(Arc(b), 270.0f);
    // Setting a value must not write to the material that both rings were given, or one ring's
    // fill would show on the other.
    EXPECT_FALSE(shared->HasFloat("_Arc2"));
}

TEST_F(RadialBarTest, AShowRightAfterAHideKillsTheHide) {
    InGameRadialAbstractProgressBar& ring = Ring();
    // Lets the opening rise finish, so the hide starts from the raised pose.
    StepSeconds(0.2f);
    ring.Hide(false);
    Step(2);
    ring.Show();
    StepSeconds(0.5f);
    EXPECT_TRUE(ring.gameObject().activeSelf()) << "the hide's completion never ran";
    EXPECT_NEAR(ring.transform().localPosition().y, 2.5f, 1e-4f);

    ring.Hide(false);
    StepSeconds(0.17f);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    EXPECT_NEAR(ring.transform().localPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(ring.transform().localScale(), engine::Vec3(0));
}

TEST_F(RadialBarTest, HiddenAtStartRestsInPlace) {
    InGameRadialAbstractProgressBar& ring = Ring(true);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    StepSeconds(0.3f);
    EXPECT_EQ(ring.transform().localPosition(), engine::Vec3(0, 2, 0));
    EXPECT_EQ(ring.transform().localScale(), engine::Vec3(0));
    ring.Show();
    // Called before a frame has passed, so the show is still pending; the hide must stop it and
    // put the ring back at height 2.
    ring.Hide(true);
    StepSeconds(0.3f);
    EXPECT_EQ(ring.transform().localPosition(), engine::Vec3(0, 2, 0)) << "the show was stopped";
}

}  // namespace
}  // namespace kit::testing
