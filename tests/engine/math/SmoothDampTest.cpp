// Smooth-damp: the caller keeps the velocity, passes the step, and the value glides onto the
// target without overshooting it.
#include "engine/math/SmoothDamp.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/math/Near.h"

namespace engine {
namespace {

TEST(SmoothDamp, OneStepFollowsTheCriticallyDampedFormula) {
    // omega = 2, x = 0.2, e = 1 / (1 + x + 0.48x² + 0.235x³) = 0.8189472.
    float velocity = 0.0f;
    EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f), 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);

    Vec3 velocity3{0.0f};
    EXPECT_TRUE(
        Near(SmoothDamp(Vec3{0}, Vec3{10, 0, 0}, velocity3, 1.0f, 0.1f), Vec3{0.1726341f, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(velocity3, Vec3{3.2757886f, 0, 0}, 1e-5f));
}

TEST(SmoothDamp, ConvergesWithoutOvershootAndHonoursTheSpeedCap) {
    struct Case {
        float from, to, smoothTime, maxSpeed, dt;
        int steps;
    };
    const std::vector<Case> cases = {
        {0, 10, 0.3f, kInfinity, 1.0f / 60, 240},  // the usual camera follow
        {10, -5, 1.0f, kInfinity, 1.0f / 30, 600},
        {0, 100, 0.5f, 20.0f, 1.0f / 60, 600},  // capped: at most 20 units/s on the way
        {0, 1, 0.0f, kInfinity, 1.0f / 60, 2},  // smooth time floored, lands almost at once
        {5, 5, 0.3f, kInfinity, 1.0f / 60, 5},  // already there
        {0, 10, 0.3f, kInfinity, 0.5f, 20},     // coarse steps still do not overshoot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " smooth " << c.smoothTime << " cap "
                                          << c.maxSpeed << " dt " << c.dt);
        float value = c.from, velocity = 0.0f, fastest = 0.0f;
        for (int i = 0; i < c.steps; ++i) {
            const float next = SmoothDamp(value, c.to, velocity, c.smoothTime, c.dt, c.maxSpeed);
            EXPECT_LE((next - c.from) * (c.to - c.from), (c.to - c.from) * (c.to - c.from)) << "overshoot";
            EXPECT_GE((next - value) * (c.to - c.from), 0.0f) << "moved away from the target";
            fastest = std::max(fastest, std::fabs(next - value) / c.dt);
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
        if (c.maxSpeed < kInfinity) {
            EXPECT_LE(fastest, c.maxSpeed * 1.001f);
            EXPECT_GT(fastest, c.maxSpeed * 0.95f) << "the cap should be the limit, not a slowdown";
        }
    }
}

TEST(SmoothDamp, OvershootLandsOnTheGoalWithZeroVelocity) {
    float velocity = 100.0f;  // far too fast for the remaining distance
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vec3 velocity3{0, 0, 100};
    EXPECT_EQ(SmoothDamp(Vec3{0}, Vec3{0, 0, 1}, velocity3, 1.0f, 0.1f), (Vec3{0, 0, 1}));
    EXPECT_EQ(velocity3, Vec3{0});
}

TEST(SmoothDamp, VectorFormCapsTheChangeByLength) {
    Vec3 value{0}, velocity{0}, target{30, 40, 0};
    float fastest = 0.0f;
    for (int i = 0; i < 1200; ++i) {
        const Vec3 next = SmoothDamp(value, target, velocity, 0.5f, 1.0f / 60, 10.0f);
        fastest = std::max(fastest, glm::length(next - value) * 60.0f);
        value = next;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));
    EXPECT_LE(fastest, 10.0f * 1.001f);
    // Straight toward the target: capping by length keeps the direction.
    EXPECT_NEAR(value.x * 4.0f, value.y * 3.0f, 1e-3f);
}

TEST(SmoothDamp, ZeroStepChangesNothing) {
    float velocity = 2.0f;
    EXPECT_EQ(SmoothDamp(3.0f, 10.0f, velocity, 0.5f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(SmoothDamp, AngleTakesTheShortWayAndIsNotWrapped) {
    float heading = 350.0f, velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const float next = SmoothDampAngle(heading, 10.0f, velocity, 0.2f, 1.0f / 60);
        EXPECT_GE(next, heading);
        heading = next;
    }
    EXPECT_NEAR(heading, 370.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
