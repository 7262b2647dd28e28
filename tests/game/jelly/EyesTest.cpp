// Watching eyes: every 2 s the eye picks a random jelly of its level to look at (the camera once
// none is left); every frame it turns a fifth of the way toward that point and slides a tenth of
// the way toward its rest position plus an offset in that direction.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "game/jelly/EyesController.h"

namespace jellytest {
namespace {

class EyesTest : public JellyGameTest {
protected:
    EyesTest() {
        MakeLevel({.jellies = {{-3, 0}, {3, 0}}, .thorns = {{0, -4}}, .eye = true, .eyeAt = {3, 4, 1}});
        Step();
        level = Loaded();
        eyes = level.root->GetComponentInChildren<EyesController>();
        ball = &eyes->transform().GetChild(0)->gameObject().transform();
    }

    LevelParts level;
    EyesController* eyes = nullptr;
    engine::Transform* ball = nullptr;
};

TEST_F(EyesTest, TheEyeWatchesTheWorldOriginForTwoSecondsThenAJelly) {
    StepSeconds(1.9f);
    ExpectNear(eyes->targetPosition(), {0, 0, 0});
    // Looking along (origin − eye) + (0, 0, −1).
    ExpectNear(ball->forward(), engine::Normalized(Vec3(-3, -4, -1) + Vec3(0, 0, -1)), 1e-3f);
    ExpectNear(ball->localPosition(), {0, 0, 0});  // no slide with the default factor

    StepSeconds(0.2f);
    engine::Transform* target = eyes->targetTransform();
    ASSERT_TRUE(target == &level.jellies[0]->transform() || target == &level.jellies[1]->transform());
    const Vec3 at = target->position();
    ExpectNear(eyes->targetPosition(), {at.x, at.y, 1 - 0.2f});  // in front of the eye's own plane

    target->SetPosition(at + Vec3(1, 1, 0));
    StepSeconds(1.0f);
    ExpectNear(eyes->targetPosition(), {at.x, at.y, 0.8f});  // a snapshot, not followed between picks
}

TEST_F(EyesTest, WithNoJellyLeftTheEyeLooksAtTheCamera) {
    for (JellyController* jelly : level.jellies) Touch(*jelly, *level.thorns[0]);
    StepSeconds(2.1f);
    EXPECT_EQ(eyes->targetTransform(), &camera->transform());
    ExpectNear(eyes->targetPosition(), {0, 0, -20});
}

TEST_F(EyesTest, TheEyeSlidesTowardItsTargetAndEasesBackToRest) {
    SetFields(*eyes, {{"_moveTowardsTargetFactor", 0.05}});
    StepSeconds(1.5f);
    // Settled where goal = rest + u · factor · distance: toward the origin, by 5 % of the way.
    const Vec3 p = ball->position();
    const Vec3 expected = Vec3(3, 4, 1) + (Vec3(0) - p) * 0.05f;
    ExpectNear(p, expected, 1e-2f);
    EXPECT_LT(p.x, 3 - 0.1f);

    SetFields(*eyes, {{"_moveTowardsTargetFactor", 0}});
    const Vec3 off = ball->localPosition();
    Step(24);                                                               // still before the first pick
    ExpectNear(ball->localPosition(), off * std::pow(0.9f, 24.0f), 1e-4f);  // a tenth of the way back a frame
}

TEST_F(EyesTest, ForceDisabledFreezesTheEye) {
    StepSeconds(0.5f);
    const engine::Quat before = ball->rotation();
    eyes->SetForceDisabled(true);
    StepSeconds(3.0f);
    EXPECT_EQ(ball->rotation(), before);
    ExpectNear(eyes->targetPosition(), {0, 0, 0});  // the pick timer stood still too
    EXPECT_TRUE(eyes->enabled());
}

// A hit disables watching for 1.7 s (a 0.5 s roll and a 1.2 s pause); a second hit cuts the first
// reaction off and watching resumes 1.7 s after it.
TEST_F(EyesTest, ASecondHitCutsTheFirstOffAndRestartsTheWait) {
    StepSeconds(0.5f);
    const engine::Quat watching = ball->localRotation();
    eyes->OnBallHit();
    EXPECT_FALSE(eyes->enabled());
    StepSeconds(1.0f);
    EXPECT_GT(engine::Angle(ball->localRotation(), watching), 1.0f) << "rolled away";
    eyes->OnBallHit();
    StepSeconds(0.5f);
    const engine::Quat rolled = ball->localRotation();
    StepSeconds(1.1f);
    EXPECT_FALSE(eyes->enabled()) << "1.6 s after the second hit";
    EXPECT_LT(engine::Angle(ball->localRotation(), rolled), 1e-3f) << "holding still in the pause";
    StepSeconds(0.2f);
    EXPECT_TRUE(eyes->enabled()) << "1.8 s after the second hit";
}

}  // namespace
}  // namespace jellytest
