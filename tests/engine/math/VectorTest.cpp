// Vector helpers: lengths and directions handled separately where a game expects it.
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "tests/engine/math/Near.h"

namespace engine {
namespace {

TEST(Vector, SlerpTurnsTheDirectionAndLerpsTheLength) {
    const Vec3 mid = Slerp(2.0f * kRight, 4.0f * kForward, 0.5f);
    EXPECT_NEAR(glm::length(mid), 3.0f, 1e-5f);
    EXPECT_TRUE(Near(Normalized(mid), glm::normalize(Vec3{1, 0, 1})));
    EXPECT_TRUE(Near(Slerp(kRight, kForward, 2.0f), kForward)) << "t clamped";
    EXPECT_TRUE(Near(SlerpUnclamped(kRight, kForward, 2.0f), -kRight));

    // Opposite level directions turn about up, so they stay level.
    const Vec3 half = Slerp(kRight, -kRight, 0.5f);
    EXPECT_NEAR(half.y, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
    EXPECT_NEAR(Angle(half, kRight), 90.0f, 1e-3f);
    // Opposite vertical directions still turn through a perpendicular.
    EXPECT_NEAR(Angle(Slerp(kUp, -kUp, 0.5f), kUp), 90.0f, 1e-3f);
    // A zero end falls back to a straight blend.
    EXPECT_TRUE(Near(Slerp(Vec3{0}, 2.0f * kUp, 0.5f), kUp));
}

TEST(Vector, ProjectionsReflectionAndLimits) {
    const Vec3 v{3, 4, 5};
    EXPECT_TRUE(Near(Project(v, Vec3{0, 2, 0}), Vec3{0, 4, 0}));
    EXPECT_TRUE(Near(ProjectOnPlane(v, Vec3{0, 2, 0}), Vec3{3, 0, 5}));
    EXPECT_TRUE(Near(Project(v, Vec3{0}), Vec3{0}));
    EXPECT_TRUE(Near(ProjectOnPlane(v, Vec3{0}), v));
    EXPECT_TRUE(Near(Reflect(Vec3{1, -1, 0}, kUp), Vec3{1, 1, 0}));

    EXPECT_TRUE(Near(ClampMagnitude(Vec3{0, 0, 10}, 2), Vec3{0, 0, 2}));
    EXPECT_TRUE(Near(ClampMagnitude(Vec3{0, 0, 1}, 2), Vec3{0, 0, 1}));
    EXPECT_TRUE(Near(MoveTowards(Vec3{0}, Vec3{10, 0, 0}, 3), Vec3{3, 0, 0}));
    EXPECT_TRUE(Near(MoveTowards(Vec3{0}, Vec3{1, 0, 0}, 3), Vec3{1, 0, 0}));
    EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{0, 5}, 2), (Vec2{0, 2}));

    EXPECT_EQ(Normalized(Vec3{0, 0, 1e-6f}), Vec3{0}) << "too short for a direction";
    EXPECT_FLOAT_EQ(Angle(Vec3{0}, kUp), 0.0f);
    EXPECT_NEAR(Angle(kUp, AngleAxis(0.01f, kRight) * kUp), 0.01f, 1e-4f) << "small angles keep precision";
    EXPECT_FLOAT_EQ(Distance(Vec3{1, 0, 0}, Vec3{1, 3, 4}), 5.0f);
}

}  // namespace
}  // namespace engine
