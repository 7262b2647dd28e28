// The main camera's rig: a camera eased toward a point at an offset from a target.
//
//   "LookAtCameraFollower": { "_target": {"ref": "player"}, "_shouldFollow": true,
//                             "_shouldLookAt": true }
//
// With the defaults the goal is the target's creation-time position + (0, 11, −10); the camera
// keeps its scene position at first and eases there with a 0.2 s smooth time.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "kit/camera/CameraAspectRatioScaler.h"
#include "kit/camera/LookAtCameraFollower.h"
#include "tests/kit/input/SetFields.h"

using engine::Vec3;
using kittest::Ref;
using kittest::SetFields;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

void ExpectSameRotation(engine::Quat got, engine::Quat want, float tolDegrees = 0.01f) {
    EXPECT_LT(engine::Angle(got, want), tolDegrees);
}

class FollowerTest : public ::testing::Test {
protected:
    FollowerTest() {
        engine::Time::Reset();
        target = &scene.CreateGameObject("Target").transform();
    }
    ~FollowerTest() override { engine::Time::Reset(); }

    // The pose and the fields are in place before EndBuild, and the goal and any creation-time
    // rotation can be read as soon as this returns, with no frame run. The target has to be placed
    // before the call.
    LookAtCameraFollower& Make(nlohmann::json fields, Vec3 cameraAt = {0, 0, 0},
                               engine::Quat cameraRotation = engine::kIdentity) {
        scene.BeginBuild();
        engine::GameObject& cam = scene.CreateGameObject("Camera");
        cam.transform().SetPositionAndRotation(cameraAt, cameraRotation);
        auto& f = cam.AddComponent<LookAtCameraFollower>();
        // An argument of {} arrives as a null JSON value; indexing it by key turns it into an
        // object, so the defaults need no special case.
        fields["_target"] = Ref("target");
        SetFields(f, fields, {{"target", target}});
        scene.EndBuild(cam);
        return f;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(kDt);
    }

    engine::Scene scene;
    engine::Transform* target = nullptr;
};

TEST_F(FollowerTest, DefaultsEaseOnceToTheCreationGoalAndStay) {
    target->SetPosition({2, 0, 3});
    LookAtCameraFollower& f = Make({});
    SCOPED_TRACE("the camera keeps its scene position on creation");
    ExpectNear(f.transform().position(), {0, 0, 0});
    // The goal is known before the first frame: (2, 0, 3) + (0, 11, -10) = (2, 11, -7).
    ExpectNear(f.MoveToPosition(), {2, 11, -7});

    // One frame is exactly the smooth-damp step with a 0.2 s smooth time and the 100 cap.
    Vec3 velocity{0, 0, 0};
    // The call also updates the local velocity, which starts at zero like the camera's. It
    // therefore gives both the expected position and the expected velocity after one frame.
    const Vec3 expected = engine::SmoothDamp(Vec3{0, 0, 0}, Vec3{2, 11, -7}, velocity, 0.2f, kDt, 100.0f);
    Step();
    ExpectNear(f.transform().position(), expected, 1e-5f);
    ExpectNear(f.MovementSmoothVelocity(), velocity, 1e-4f);

    target->SetPosition({50, 0, 50});  // not followed: the goal stays
    // Two seconds are ten smooth times, enough to reach the creation goal; a followed target would
    // have drawn the camera toward (50, 11, 40) instead.
    Step(120);
    ExpectNear(f.transform().position(), {2, 11, -7});
    EXPECT_FALSE(f.ShouldFollow());
}

// The goals are read straight after creation and no frame is run, so the cameras of earlier rows
// can stay in the scene. An axis that is not followed counts as 0 before the offset is added.
TEST_F(FollowerTest, GoalTable) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        Vec3 targetPosition;
        float targetHeading;
        Vec3 goal;
    };
    // Turned offsets start from (0, 11, -10). A yaw of 90° takes it to (-10, 11, 0), and the
    // target's 90° plus a relative 90° make 180°, which gives (0, 11, 10). Of the two relative
    // angles, the first is pitch and the second yaw.
    const Case cases[] = {
        {"defaults", {}, {1, 2, 3}, 0, {1, 13, -7}},
        {"unfollowed y is 0, not the target's 5 or the camera's",
         {{"_followY", false}},
         {1, 5, 3},
         0,
         {1, 11, -7}},
        {"unfollowed x and z", {{"_followX", false}, {"_followZ", false}}, {1, 5, 3}, 0, {0, 16, -10}},
        {"heading without look-at changes nothing",
         {{"_followRotationY", true}},
         {0, 0, 0},
         90,
         {0, 11, -10}},
        {"heading with look-at swings the offset",
         {{"_followRotationY", true}, {"_shouldLookAt", true}},
         {0, 0, 0},
         90,
         {-10, 11, 0}},
        {"relative yaw turns the offset",
         {{"_hasRelativeRotation", true}, {"_relativeAngles", {0, 90}}},
         {0, 0, 0},
         0,
         {-10, 11, 0}},
        {"target heading, then relative yaw",
         {{"_followRotationY", true},
          {"_shouldLookAt", true},
          {"_hasRelativeRotation", true},
          {"_relativeAngles", {0, 90}}},
         {0, 0, 0},
         90,
         {0, 11, 10}},
        {"own offset", {{"_offset", {1, 2, 3}}}, {4, 5, 6}, 0, {5, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is posed before Make because these cameras do not follow: a later move would
        // leave the goal where it was.
        target->SetPositionAndRotation(c.targetPosition, engine::Euler(0, c.targetHeading, 0));
        ExpectNear(Make(c.fields).MoveToPosition(), c.goal);
    }
}

TEST_F(FollowerTest, RelativePitchTurnsAboutTheCameraRightAxis) {
    // An unrotated camera's right is world +X: 90° of pitch takes +Z onto −Y, so (0, 0, −10)
    // becomes (0, 10, 0) and (0, 11, 0) becomes (0, 0, 11).
    LookAtCameraFollower& f = Make({{"_hasRelativeRotation", true}, {"_relativeAngles", {90, 0}}});
    // The target stands at the origin, so the goal is the turned offset itself, the sum of the two
    // parts worked out above.
    ExpectNear(f.MoveToPosition(), {0, 10, 11});
    ExpectSameRotation(f.transform().rotation(), engine::Euler(90, 0, 0));
}

TEST_F(FollowerTest, FollowingRecomputesTheGoalEveryFrame) {
    LookAtCameraFollower& f = Make({{"_shouldFollow", true}});
    target->SetPosition({10, 0, 0});
    Step();
    // The creation goal was (0, 11, -10). One frame is enough to renew it with the target's new x,
    // although the camera itself is still on its way.
    ExpectNear(f.MoveToPosition(), {10, 11, -10});
    Step(300);
    ExpectNear(f.transform().position(), {10, 11, -10});
}

// The goal is 100 units away, 500 times the clamped change, so the distance moved in this frame is
// set by the cap and hardly by the goal.
TEST_F(FollowerTest, SpeedCapLimitsTheLag) {
    LookAtCameraFollower& f = Make({{"_maxSpeed", 1.0f}, {"_offset", {100, 0, 0}}});
    Step();
    // The change is clamped to maxSpeed · smoothTime = 0.2 units before smoothing.
    EXPECT_LT(f.transform().position().x, 0.2f);
    EXPECT_GT(f.transform().position().x, 0.0f);
}

TEST_F(FollowerTest, LookAtFacesTheTargetPlusItsOffset) {
    target->SetPosition({0, 0, 10});
    // A zero look-at offset makes the look point the target itself, so from the origin the first
    // view is straight along +Z.
    LookAtCameraFollower& f = Make({{"_shouldLookAt", true}, {"_lookAtOffset", {0, 0, 0}}});
    // On creation it already looks from its scene position at the target.
    ExpectSameRotation(f.transform().rotation(), engine::LookRotation({0, 0, 1}));
    Step();
    // The eye is read after the step. The rotation matches the direction from this new position,
    // which means the camera moves first and turns second within a frame; the other order would
    // leave it aimed from its old place.
    const Vec3 eye = f.transform().position();
    ExpectSameRotation(f.transform().rotation(), engine::LookRotation(Vec3{0, 0, 10} - eye));
}

// Target, goal and camera all coincide, so the look direction has zero length and gives no heading
// or pitch. The expected result in this case is the identity, not the previous rotation.
TEST_F(FollowerTest, LookAtFromTheLookPointItselfIsTheIdentity) {
    target->SetPosition({0, 0, 0});
    LookAtCameraFollower& f = Make({{"_shouldLookAt", true}, {"_offset", {0, 0, 0}}}, {0, 0, 0});
    // A rotation other than the identity is set first; without it, a camera that was simply left
    // alone would pass too.
    f.transform().SetRotation(engine::Euler(10, 20, 30));
    Step();
    ExpectSameRotation(f.transform().rotation(), engine::kIdentity);
}

// The relative yaw swings the goal to (-10, 11, 0) but has no say in the view. From there the
// origin lies about 48° below the horizon, while the relative rotation alone would give a level
// view at a heading of 90°.
TEST_F(FollowerTest, LookAtWinsOverRelativeRotationWhichOnlyMovesTheGoal) {
    target->SetPosition({0, 0, 0});
    LookAtCameraFollower& f =
        Make({{"_shouldLookAt", true}, {"_hasRelativeRotation", true}, {"_relativeAngles", {0, 90}}});
    ExpectNear(f.MoveToPosition(), {-10, 11, 0});
    // Without the jump the camera would still be near the origin, which is the look point, and its
    // direction would say little.
    f.UpdatePositionImmediately();
    Step();
    ExpectSameRotation(f.transform().rotation(), engine::LookRotation(-f.transform().position()));
}

TEST_F(FollowerTest, RelativeRotationAloneHoldsAFixedAttitude) {
    // Pitch is taken about the camera's right axis as it stands; with that axis already world +X
    // turned by the relative yaw, the attitude is yaw after pitch, from creation on.
    LookAtCameraFollower& f = Make({{"_hasRelativeRotation", true}, {"_relativeAngles", {40, 30}}}, {0, 0, 0},
                                   engine::Euler(0, 30, 0));
    ExpectSameRotation(f.transform().rotation(), engine::Euler(40, 30, 0));
    // The attitude is set afresh, not added to: if the angles piled up, five frames at 40° of
    // pitch would show at once.
    Step(5);
    ExpectSameRotation(f.transform().rotation(), engine::Euler(40, 30, 0));
}

TEST_F(FollowerTest, UpdatePositionImmediatelyLandsAndKeepsTheVelocity) {
    LookAtCameraFollower& f = Make({{"_shouldFollow", true}});
    Step(3);  // under way toward (0, 11, −10)
    const Vec3 velocity = f.MovementSmoothVelocity();
    // The checks below need real motion. At zero velocity, keeping it and clearing it would look
    // the same, and nothing would carry the camera off the goal.
    ASSERT_GT(glm::length(velocity), 1.0f);
    f.UpdatePositionImmediately();
    ExpectNear(f.transform().position(), {0, 11, -10});
    EXPECT_EQ(f.MovementSmoothVelocity(), velocity);
    Step();
    EXPECT_GT(glm::length(f.transform().position() - Vec3{0, 11, -10}), 1e-3f)
        << "the carried velocity moves it off the goal for a while";
    // The goal has not moved, so the smoothing brings the camera back once the carried velocity is
    // used up.
    Step(300);
    ExpectNear(f.transform().position(), {0, 11, -10});
}

// Runs the aspect scaler against a screen size set by each test. The size must be set before Make,
// because the first fit is done by the time Make returns and no frame is needed for it.
class AspectTest : public ::testing::Test {
protected:
    AspectTest() {
        engine::Time::Reset();
        // The screen size is global like the clock, so both are reset before and after a test;
        // otherwise one test's size would reach the next.
        engine::Screen::Reset();
        engine::GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
    }
    ~AspectTest() override {
        engine::Time::Reset();
        engine::Screen::Reset();
    }

    engine::Transform& Make(nlohmann::json fields, Vec3 local, engine::Quat rotation = engine::kIdentity) {
        scene.BeginBuild();
        engine::GameObject& obj = scene.CreateGameObject("Rig");
        // The local pose is set before the build ends because it becomes the origin from which the
        // fits are measured.
        obj.transform().SetLocalPosition(local);
        obj.transform().SetLocalRotation(rotation);
        SetFields(obj.AddComponent<CameraAspectRatioScaler>(), fields);
        scene.EndBuild(obj);
        return obj.transform();
    }

    engine::Scene scene;
};

// The shift is k times the zoom factor on each axis, with k = 1 - reference ratio / screen ratio
// and each ratio taken as width over height. A screen narrower than the reference gives a negative
// k, a wider one a positive k.
TEST_F(AspectTest, FitTable) {
    struct Case {
        const char* what;
        int width, height;
        nlohmann::json fields;
        Vec3 expected;
    };
    // 1080 / 1920 = 0.5625 and 900 / 1950 = 9 / 19.5 ≈ 0.4615, so k = 1 - 1.21875 = -0.21875.
    const float tall = 1.0f - 0.5625f / (9.0f / 19.5f);  // ≈ −0.219
    // With factors (2, 3, 4) the tall screen moves (1, 2, 3) to (0.5625, 1.34375, 2.125). The
    // square screen has ratio 1, so k = 1 - 0.5625 = 0.4375. A reference that is absent or has
    // zero height yields no ratio, and the position stays as it was.
    const Case cases[] = {
        {"exactly the reference ratio: k = 0",
         1080,
         1920,
         {{"_referenceResolution", {1080, 1920}}},
         {1, 2, 3}},
        {"a taller screen moves back along forward",
         900,
         1950,
         {{"_referenceResolution", {1080, 1920}}, {"_zoomFactor", {0, 0, 1}}},
         {1, 2, 3 + tall}},
        {"each axis by its own factor",
         900,
         1950,
         {{"_referenceResolution", {1080, 1920}}, {"_zoomFactor", {2, 3, 4}}},
         {1 + 2 * tall, 2 + 3 * tall, 3 + 4 * tall}},
        {"a wider screen moves in",
         1080,
         1080,
         {{"_referenceResolution", {1080, 1920}}, {"_zoomFactor", {0, 0, 1}}},
         {1, 2, 3 + 0.4375f}},
        {"no reference: nothing", 900, 1950, {}, {1, 2, 3}},
        {"zero reference height: nothing", 900, 1950, {{"_referenceResolution", {1080, 0}}}, {1, 2, 3}},
    };
    EXPECT_NEAR(tall, -0.219f, 1e-3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Screen::SetSize(c.width, c.height);
        ExpectNear(Make(c.fields, {1, 2, 3}).localPosition(), c.expected);
    }
}

TEST_F(AspectTest, AxesAreTheObjectsOwn) {
    engine::Screen::SetSize(1080, 1080);  // k = 0.4375
    engine::Transform& t = Make({{"_referenceResolution", {1080, 1920}}, {"_zoomFactor", {0, 0, 1}}},
                                {0, 0, 0}, engine::Euler(0, 90, 0));
    // A heading of 90° turns the object's forward to +X, so the z factor moves it along the
    // parent's x axis.
    ExpectNear(t.localPosition(), {0.4375f, 0, 0});
}

TEST_F(AspectTest, RefitsOnlyWhenAskedToAlwaysUpdate) {
    // Both objects are built at the reference ratio, where k = 0, so neither is shifted before the
    // screen changes.
    engine::Screen::SetSize(1080, 1920);
    engine::Transform& once =
        Make({{"_referenceResolution", {1080, 1920}}, {"_zoomFactor", {0, 0, 1}}}, {0, 0, 0});
    engine::Transform& always =
        Make({{"_referenceResolution", {1080, 1920}}, {"_zoomFactor", {0, 0, 1}}, {"_alwaysUpdate", true}},
             {0, 0, 0});
    engine::Screen::SetSize(1080, 1080);
    // Several frames are run so that a fit added to the last one would show: three times 0.4375 is
    // 1.3125, not 0.4375.
    for (int i = 0; i < 3; ++i) scene.Frame(kDt);
    ExpectNear(once.localPosition(), {0, 0, 0});
    // Fits start from the captured origin and never accumulate.
    ExpectNear(always.localPosition(), {0, 0, 0.4375f});
}

}  // namespace
