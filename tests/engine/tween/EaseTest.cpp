// Easing curves: every curve starts at 0 and lands on 1 exactly, passes a known value half-way,
// and the in, out and in-out forms of a family mirror one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

struct HalfWay {
    Ease ease;
    float atHalf;
};

// Worked by hand from each curve's formula (back: overshoot 1.70158; elastic: amplitude 1,
// period 0.3, and 0.45 for in-out).
const HalfWay kHalfWay[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.08769750f},  {Ease::OutBack, 1.08769750f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

// The ends are compared exactly, because an animated value must land on its target without a
// rounding residue. The middle gets a tolerance, since the expected values are rounded decimals.
TEST(Ease, EveryCurveAtTheStartHalfWayAndTheEnd) {
    for (const HalfWay& c : kHalfWay) {
        // Names the curve in a failure message, as the loop makes all rows fail at the same source
        // line.
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
}

struct Family {
    Ease in, out, inOut;
    bool inOutIsHalves;  // back and elastic in-out use their own shape constants
};

const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

TEST(Ease, OutMirrorsInAndInOutIsTwoHalves) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        // Both ends are left out here; the test above already pins them exactly.
        for (int k = 1; k < 20; ++k) {
            const float t = static_cast<float>(k) / 20.0f;
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 2e-5f) << "t = " << t;
            // Comes after the mirror check, so back and elastic still have their in and out forms
            // compared.
            if (!f.inOutIsHalves) continue;
            // t = 0.5 takes the second branch, where Evaluate(f.out, 0) is 0 and the result is
            // 0.5.
            const float want = t < 0.5f ? Evaluate(f.in, 2 * t) / 2 : 0.5f + Evaluate(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(Evaluate(f.inOut, t), want, 2e-5f) << "t = " << t;
        }
    }
}

TEST(Ease, BackOvershootAndElasticShapeFollowTheirParameters) {
    // No overshoot: in-back is plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // Finds the highest value of out-elastic over 199 inner points, 0.005 to 0.995. A result above
    // 1 is the overshoot past the target.
    auto peak = [](float amplitude, float period) {
        float best = 0;
        for (int k = 1; k < 200; ++k)
            best = std::max(best, Evaluate(Ease::OutElastic, k / 200.0f, amplitude, period));
        return best;
    };
    // The margin of 0.1 demands a clearly higher swing, not a difference that rounding could
    // produce.
    EXPECT_GT(peak(2.0f, 0.3f), peak(1.0f, 0.3f) + 0.1f);
    // Time and amplitude are equal on both sides, so a difference can come from the period alone.
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.6f), Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f));
}

TEST(Ease, NamesRoundTripThroughTheFieldTable) {
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::Unset), "Unset");
    // Reads the table directly with the enumerator as index, so an entry missing or out of order
    // before InOutBounce shows up here.
    EXPECT_EQ(EnumNames<Ease>::names[static_cast<int>(Ease::InOutBounce)], "InOutBounce");
}

}  // namespace
}  // namespace engine::tween
