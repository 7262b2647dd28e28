// Scalar helpers: angles wrap the short way in degrees, interpolations clamp unless they say not.
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Feeds plain numbers to the scalar helpers and compares what they return with values worked out
// by hand. Each test stands alone with no fixture or shared state. The numbers cluster at the
// edges: half turns, negative input, t outside 0..1, equal ends and rounding ties.
TEST(Scalar, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float current, target, want;
    };
    // Half-turn ties come out as +180 whichever side the target is on, so 0 to -180 wants 180. One
    // degree further, 0 to 181, flips to -179. The last row rejects a tiny negative difference
    // wrapped to nearly 360.
    const std::vector<Case> cases = {
        {0, 90, 90},   {90, 0, -90},  {350, 10, 20}, {10, 350, -20},   {0, 180, 180},  {0, -180, 180},
        {180, 0, 180}, {0, 540, 180}, {720, 0, 0},   {-170, 170, -20}, {0, 181, -179}, {1e-4f, 0, -1e-4f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.want, 1e-4f) << c.current << " -> " << c.target;
}

TEST(Scalar, AngleSteppingGoesTheShortWay) {
    // The difference is +20, so halfway is 350 + 10 = 360: the result runs on past the full turn
    // and is not wrapped to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 2.0f), 370);  // t clamped
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 30), 10);  // lands on the target itself
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10, 350, 5), 5);
}

TEST(Scalar, WrappingAndInterpolation) {
    EXPECT_FLOAT_EQ(Repeat(7, 3), 1);
    EXPECT_FLOAT_EQ(Repeat(-1, 3), 2);  // floor-based: negative values wrap upward
    // The value runs up and down with period 6: 4 is one past the peak, so 3 - 1 = 2, and -1 wraps
    // to 5, which gives 3 - 2 = 1.
    EXPECT_FLOAT_EQ(PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(PingPong(7, 3), 1);
    EXPECT_FLOAT_EQ(PingPong(-1, 3), 1);

    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 10), 1);
    EXPECT_FLOAT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    // Equal ends leave no range to divide by; the answer is 0, not NaN or infinity.
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 7), 0);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(0, 2, 3), 2);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
    // t²(3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, -1), 0);
}

TEST(Scalar, SignRoundingAndApproximately) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.5f), -1.0f);
    // Ties go to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-2.6f), -3);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(0.1f), 1);

    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: half a unit in a million passes, while a thousandth at
    // 1 does not.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-10f)) << "relative near zero";
}

}  // namespace
}  // namespace engine
