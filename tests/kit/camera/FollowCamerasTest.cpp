// The simple offset follower and the third-person chase camera.
//
//   SimpleCameraFollower      { "_target": {"ref": "player"} }          // (0, 11, −10) above and behind
//   ThirdPersonCameraFollower { "_target": {"ref": "player"}, "_offset": [0, 3, -6],
//                               "_minMaxY": {"min": 1, "max": 5}, "_lookAtOffset": 1.5 }
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/SmoothDamp.h"
#include "kit/camera/SimpleCameraFollower.h"
#include "kit/camera/ThirdPersonCameraFollower.h"
#include "tests/kit/camera/CameraFixture.h"

using engine::Vec3;

namespace {

class SimpleFollowerTest : public CameraFixture {};

TEST_F(SimpleFollowerTest, FollowsTheTargetAtAWorldOffset) {
    // The goal is (5, 0, 5) + (0, 11, -10) = (5, 11, -5). Had the offset turned with the target's
    // 90° heading, it would be (-10, 11, 0) and the goal (-5, 11, 5).
    SimpleCameraFollower& f = Rig<SimpleCameraFollower>({});
    target->SetPositionAndRotation({5, 0, 5}, engine::Euler(0, 90, 0));
    Step();
    ExpectNear(f.MoveToPosition(), {5, 11, -5});  // the target's turn does not turn the offset
    // SmoothDamp updates the velocity it is given, so the expected step needs its own one,
    // starting from rest like the camera's.
    Vec3 velocity{0, 0, 0};
    ExpectNear(f.transform().position(),
               engine::SmoothDamp(Vec3{0, 0, 0}, Vec3{5, 11, -5}, velocity, 0.2f, kDt, 100.0f), 1e-5f);
    Step(300);
    ExpectNear(f.transform().position(), {5, 11, -5});
    EXPECT_LT(engine::Angle(f.transform().rotation(), engine::kIdentity), 1e-3f) << "never turns the camera";
}

// Each row builds the camera with the target at (1, 4, 2), then moves the target. A goal fixed on
// creation thus gives (1, 4, 2) + (0, 11, -10) = (1, 15, -8), while a followed one ends at the
// later position plus the offset.
TEST_F(SimpleFollowerTest, Table) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        Vec3 targetLater;
        Vec3 settled;
    };
    target->SetPosition({1, 4, 2});
    const Case cases[] = {
        {"not following: the creation goal stays", {{"_shouldFollow", false}}, {9, 9, 9}, {1, 15, -8}},
        {"unfollowed y: the goal height is the offset's", {{"_followY", false}}, {3, 40, 3}, {3, 11, -7}},
        {"own offset", {{"_offset", {0, 1, 0}}}, {2, 2, 2}, {2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row left the target at its own later position; it has to be put back before
        // Rig, because the creation goal is taken from it.
        target->SetPosition({1, 4, 2});
        SimpleCameraFollower& f = Rig<SimpleCameraFollower>(c.fields);
        target->SetPosition(c.targetLater);
        Step(300);
        ExpectNear(f.transform().position(), c.settled);
        // The fixture's scene outlives the row, so the camera is removed before the next one is
        // built.
        scene.DestroyImmediate(f.gameObject());
    }
}

TEST_F(SimpleFollowerTest, UpdatePositionImmediatelyLandsOnTheGoal) {
    SimpleCameraFollower& f = Rig<SimpleCameraFollower>({});
    target->SetPosition({2, 0, 0});
    // No frame runs between the move and this call. The creation goal was (0, 11, -10), so landing
    // at x = 2 shows that the call works out the goal afresh.
    f.UpdatePositionImmediately();
    ExpectNear(f.transform().position(), {2, 11, -10});
    EXPECT_TRUE(f.ShouldFollow());
}

class ChaseCameraTest : public CameraFixture {};

// The target is unrotated, so the place is (0, 0, 10) + (0, 3, -6) = (0, 3, 4), with the height of
// 3 inside the band. The anchor is one unit above the target, at (0, 1, 10).
TEST_F(ChaseCameraTest, SettlesBehindTheTargetLookingAtTheAnchor) {
    target->SetPosition({0, 0, 10});
    ThirdPersonCameraFollower& f = Rig<ThirdPersonCameraFollower>(
        {{"_offset", {0, 3, -6}}, {"_minMaxY", {{"min", 0}, {"max", 10}}}, {"_lookAtOffset", 1}});
    Step(600);
    ExpectNear(f.transform().position(), {0, 3, 4});
    EXPECT_LT(engine::Angle(f.transform().rotation(), engine::LookRotation(Vec3{0, 1, 10} - Vec3{0, 3, 4})),
              0.1f);
}

TEST_F(ChaseCameraTest, RememberedHeadingGoesHalfWayEachFrame) {
    ThirdPersonCameraFollower& f = Rig<ThirdPersonCameraFollower>({});
    target->SetRotation(engine::Euler(0, 90, 0));
    // Each value covers half of what is left to 90°: 0 + 45, then 45 + 22.5 = 67.5, then 78.75 and
    // 84.375.
    const float expected[] = {45, 67.5f, 78.75f, 84.375f};
    for (float e : expected) {
        Step();
        EXPECT_NEAR(Heading(f.NewTargetRotation()), e, 0.01f);
    }
}

TEST_F(ChaseCameraTest, OnlyTheHeadingIsRemembered) {
    // A follow share of 1 takes the whole heading in one frame, so any difference left would come
    // from the target's pitch or roll.
    ThirdPersonCameraFollower& f = Rig<ThirdPersonCameraFollower>({{"_rotationalFollow", 1.0f}});
    target->SetRotation(engine::Euler(30, 60, 20));
    Step();
    EXPECT_LT(engine::Angle(f.NewTargetRotation(), engine::Euler(0, Heading(target->rotation()), 0)), 0.01f);
}

// The band limits the height above the target, not the world height. With the target at y = 10 and
// a band of 1 to 3, offsets of 5, 0 and 2 settle at 13, 11 and 12.
TEST_F(ChaseCameraTest, GoalHeightIsHeldInTheBand) {
    struct Case {
        float offsetY;
        float settledY;
    };
    const Case cases[] = {{5, 3}, {0, 1}, {2, 2}};
    target->SetPosition({0, 10, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetY);
        ThirdPersonCameraFollower& f = Rig<ThirdPersonCameraFollower>(
            {{"_offset", {2, c.offsetY, -4}}, {"_minMaxY", {{"min", 1}, {"max", 3}}}}, {0, 10, 0});
        Step(600);
        ExpectNear(f.transform().position(), {2, 10 + c.settledY, -4});
        scene.DestroyImmediate(f.gameObject());
    }
}

TEST_F(ChaseCameraTest, ShiftIsInTheTargetsOwnAxes) {
    target->SetRotation(engine::Euler(0, 90, 0));  // right is world −Z, forward world +X
    // One unit right and two forward become 1 · (0, 0, -1) + 2 · (1, 0, 0) = (2, 0, -1). The band
    // of -5 to 5 contains the height of 0, so it does not alter the result.
    ThirdPersonCameraFollower& f =
        Rig<ThirdPersonCameraFollower>({{"_shift", {1, 0, 2}}, {"_minMaxY", {{"min", -5}, {"max", 5}}}});
    Step(600);
    ExpectNear(f.transform().position(), {2, 0, -1});
}

// Both axes have the same 4 units to go from rest, so the results differ through the smooth times
// alone: 0.1 s across and 0.2 s up.
TEST_F(ChaseCameraTest, HorizontalAndVerticalEaseWithTheirOwnSmoothTimes) {
    ThirdPersonCameraFollower& f =
        Rig<ThirdPersonCameraFollower>({{"_offset", {4, 4, 0}}, {"_minMaxY", {{"min", 0}, {"max", 10}}}});
    Step();
    float vx = 0, vy = 0;
    EXPECT_NEAR(f.transform().position().x, engine::SmoothDamp(0.0f, 4.0f, vx, 0.1f, kDt), 1e-5f);
    EXPECT_NEAR(f.transform().position().y, engine::SmoothDamp(0.0f, 4.0f, vy, 0.2f, kDt), 1e-5f);
    EXPECT_NEAR(f.Velocity().x, vx, 1e-4f);
    EXPECT_NEAR(f.Velocity().y, vy, 1e-4f);
}

TEST_F(ChaseCameraTest, HeadingCatchesUpFasterThanPitch) {
    // Looking along +Z from above the target; the target moves to the side: the heading share
    // per frame is about 60 %, the rest about 15 %.
    ThirdPersonCameraFollower& f = Rig<ThirdPersonCameraFollower>({{"_offset", {0, 0, 0}}}, {0, 0, -10});
    target->SetPosition({10, 0, 0});
    Step();
    const engine::Quat look = engine::LookRotation(Vec3{10, 0, 0} - f.transform().position());
    // The camera starts at heading 0, so this ratio is the share of the turn done in one frame.
    // The wanted heading is measured from where the camera stands after the step.
    const float done = Heading(f.transform().rotation()) / Heading(look);
    const float fast = 1 - std::exp(-55 * kDt), slow = 1 - std::exp(-10 * kDt);
    EXPECT_NEAR(fast, 0.60f, 0.01f);
    EXPECT_NEAR(slow, 0.154f, 0.01f);
    // 0.55 lies far above the slow share of 0.154, so the heading cannot pass at the pitch rate;
    // staying below 1 rules out a snap.
    EXPECT_GT(done, 0.55f);
    EXPECT_LT(done, 1.0f);
}

TEST_F(ChaseCameraTest, ResetReturnsToTheStartPose) {
    ThirdPersonCameraFollower& f =
        Rig<ThirdPersonCameraFollower>({{"_offset", {0, 3, -6}}, {"_minMaxY", {{"min", 0}, {"max", 10}}}},
                                       {7, 7, 7}, engine::Euler(10, 20, 0));
    target->SetPositionAndRotation({5, 0, 5}, engine::Euler(0, 120, 0));
    Step(10);
    f.Reset();
    ExpectNear(f.transform().position(), {7, 7, 7});
    EXPECT_LT(engine::Angle(f.transform().rotation(), engine::Euler(10, 20, 0)), 0.01f);
    EXPECT_EQ(f.Velocity(), Vec3(0, 0, 0));
    Step();
    // A half-way blend would miss this tolerance. Even after eleven frames of blending from 0° it
    // would be 120 / 2048 ≈ 0.06° short, and the limit is 0.01°.
    EXPECT_NEAR(Heading(f.NewTargetRotation()), 120.0f, 0.01f) << "no blend from the old heading";
}

TEST_F(ChaseCameraTest, UpdateTargetGlidesToTheNewTarget) {
    ThirdPersonCameraFollower& f = Rig<ThirdPersonCameraFollower>({{"_minMaxY", {{"min", -1}, {"max", 1}}}});
    engine::Transform& other = scene.CreateGameObject("Other").transform();
    other.SetPositionAndRotation({100, 0, 0}, engine::Euler(0, 90, 0));
    // The camera first spends two frames on the old target, whose heading is 0. The first frame
    // after the switch then goes half way from 0° to 90°, which is 45°.
    Step(2);
    f.UpdateTarget(&other);
    Step();
    EXPECT_GT(f.transform().position().x, 0.0f);
    EXPECT_LT(f.transform().position().x, 100.0f) << "eased, not jumped";
    EXPECT_NEAR(Heading(f.NewTargetRotation()), 45.0f, 0.01f) << "the heading blends from the old target's";
    // Five seconds let the easing over 100 units die out; the tolerance is wider than elsewhere
    // because of the long way.
    Step(300);
    ExpectNear(f.transform().position(), {100, 0, 0}, 1e-2f);
}

}  // namespace
