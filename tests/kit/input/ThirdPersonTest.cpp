// Tank-style third-person driving from the on-screen joystick widget, over the real physics world.
// The player's finger lands on the widget; the pointer controller reports the drag and the control
// samples the widget's deflection.
//
//   ThirdPersonControl  { "_joystick": {"ref": "widget"}, "_inputController": {"ref": "input"} }
//   ThirdPersonMovement { "_thirdPersonControl": {"ref": "control"}, "_body": {"ref": "player"},
//                         "_speedFactor": <curve of the absolute deflection> }
//
// Pushing the widget forward walks the character along its facing at _speed; pushing it sideways
// sets its turn rate about world up: with the defaults, a curve value of 1 and a 0.02 s step the
// turn is 5 · (1 − e^(−0.7)) ≈ 2.517 degrees a step, applied as 2.517 radians per second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/input/HumanoidAnimationController.h"
#include "kit/input/ThirdPersonControl.h"
#include "kit/input/ThirdPersonMovement.h"
#include "kit/ui/OnScreenJoystick.h"
#include "tests/kit/input/MoverFixture.h"

using engine::Vec2;
using engine::Vec3;
using kittest::Ref;

namespace {

const float kFullTurn = 5.0f * (1.0f - std::exp(-35.0f * 0.02f));

class ThirdPersonTest : public MoverFixture {
protected:
    ThirdPersonTest() {
        // A 400 × 400 stick in the middle of the 1080 × 1920 screen: 200 pixels is full deflection.
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& stick = scene.CreateGameObject("Stick", &canvas.transform());
        stick.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
        stick.AddComponent<engine::Image>();
        widget = &stick.AddComponent<OnScreenJoystick>();
        control = &BuildOn<ThirdPersonControl>(
            *character, {{"_joystick", Ref("widget")}, {"_inputController", Ref("input")}},
            {{"widget", widget}, {"input", controller}});
    }

    ThirdPersonMovement& Mover(const nlohmann::json& curve) {
        return BuildOn<ThirdPersonMovement>(
            *character,
            {{"_thirdPersonControl", Ref("control")}, {"_body", Ref("body")}, {"_speedFactor", curve}},
            {{"control", control}, {"body", body}});
    }

    // Press the widget's centre, push it to `deflection`, then one more step that reads it.
    void Drive(Vec2 deflection) {
        engine::Input::InjectPointerDown(kCentre);
        Step();
        engine::Input::InjectPointerMove(kCentre + deflection * 200.0f);
        Step(2);
        ASSERT_NEAR(widget->Direction().x, deflection.x, 1e-3f);
        ASSERT_NEAR(widget->Direction().y, deflection.y, 1e-3f);
    }
    void Lift() { engine::Input::InjectPointerUp(engine::Input::mousePosition()); }

    static constexpr Vec2 kCentre{540, 960};
    OnScreenJoystick* widget = nullptr;
    ThirdPersonControl* control = nullptr;
};

TEST_F(ThirdPersonTest, ForwardWalksAlongTheFacing) {
    Mover(LineCurve(0, 1));
    character->transform().SetRotation(engine::Euler(0, 90, 0));
    Drive({0, 1});
    ExpectNear(Horizontal(body->velocity()), {2, 0, 0}, 1e-3f);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-4f) << "no sideways push: a turn of 0";
}

TEST_F(ThirdPersonTest, TurnTable) {
    EXPECT_NEAR(kFullTurn, 2.517f, 1e-3f);
    struct Case {
        Vec2 deflection;
        float angularVelocity;  // about world up, before the step's angular drag
    };
    const Case cases[] = {
        {{1, 0}, kFullTurn},
        {{-1, 0}, -kFullTurn},
        {{0.5f, 0}, kFullTurn * 0.5f},
        {{0.6f, 0.8f}, kFullTurn * 0.6f},
    };
    Mover(LineCurve(0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deflection.x);
        Drive(c.deflection);
        // Bullet's angular drag takes e^(−0.05 · 0.02) off in the step.
        EXPECT_NEAR(body->angularVelocity().y, c.angularVelocity, 0.005f);
        Lift();
        Step();
    }
}

TEST_F(ThirdPersonTest, PushedRightItTurnsRightAndDoesNotWalk) {
    Mover(LineCurve(0, 1));
    Drive({1, 0});
    EXPECT_TRUE(control->HasMoved());
    ExpectNear(control->ArrowVector(), {1.25f, 0, 0});
    Step(5);
    const float heading = engine::ToEuler(character->transform().rotation()).y;
    EXPECT_GT(heading, 1.0f);
    EXPECT_LT(heading, 30.0f);
    ExpectNear(Horizontal(body->velocity()), {0, 0, 0}, 1e-3f);
}

TEST_F(ThirdPersonTest, PushedBackItWalksBackwardWithoutTurning) {
    Mover(LineCurve(0, 1));
    Drive({0, -1});
    EXPECT_EQ(control->ArrowVector(), Vec3(0, 0, 0));
    EXPECT_FALSE(control->HasMoved());
    EXPECT_FALSE(control->JoystickUpwards());
    ExpectNear(Horizontal(body->velocity()), {0, 0, -2}, 1e-3f);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-4f);
}

TEST_F(ThirdPersonTest, InputSwitchedOffWhileHeldDrivesFromTheCurveAtZero) {
    Mover(LineCurve(0.5f, 1));
    Drive({1, 0});
    controller->IsInputEnabled = false;
    Step();
    EXPECT_EQ(control->UIJoystickDirection(), Vec3(0, 0, 0));
    ExpectNear(control->ArrowVector(), {1.25f, 0, 0});  // the stick keeps its last value
    // Turn: sign +1, curve(0) = 0.5 → 2.5° target; walk: curve(0) = 0.5 → 1 unit per second.
    EXPECT_NEAR(body->angularVelocity().y, kFullTurn * 0.5f, 0.005f);
    EXPECT_NEAR(glm::length(Horizontal(body->velocity())), 1.0f, 1e-3f);
}

TEST_F(ThirdPersonTest, ReleaseProbesTheGround) {
    ThirdPersonMovement& mover = Mover(LineCurve(0, 1));
    character->transform().SetPosition({0, 20, 0});
    Drive({0.6f, 0.8f});
    Step(5);
    const float fall = body->velocity().y;
    Lift();
    Step();
    EXPECT_FALSE(mover.IsGrounded());
    EXPECT_LT(body->velocity().y, fall) << "still falling";
    EXPECT_NEAR(Horizontal(body->velocity()).x, 0, 1e-4f);
    EXPECT_NEAR(Horizontal(body->velocity()).z, 0, 1e-4f);
    ExpectNear(body->angularVelocity(), {0, 0, 0}, 1e-4f);

    character->transform().SetPosition({0, 1, 0});
    body->SetVelocity({0, 0, 0});
    Drive({0, 1});
    EXPECT_FALSE(mover.IsGrounded()) << "refreshed only on release";
    Lift();
    Step();
    EXPECT_TRUE(mover.IsGrounded());
    ExpectNear(body->velocity(), {0, 0, 0}, 1e-3f);
}

class AnimationControllerTest : public MoverFixture {};

TEST_F(AnimationControllerTest, SpeedFromTheBodyOrFromTheDistanceMoved) {
    auto& animator = character->AddComponent<engine::Animator>();
    auto& fromBody =
        BuildOn<HumanoidAnimationController>(*character, {{"_body", Ref("body")}}, {{"body", body}});
    body->SetVelocity({3, 0, 4});
    Step();
    EXPECT_NEAR(fromBody.speed(), 5.0f, 0.05f);
    EXPECT_NEAR(animator.GetFloat(HumanoidAnimationController::SpeedParameterId), fromBody.speed(), 1e-6f);

    engine::GameObject& walker = scene.CreateGameObject("Walker");
    auto& walkerAnimator = walker.AddComponent<engine::Animator>();
    auto& fromDistance = BuildOn<HumanoidAnimationController>(walker, nlohmann::json::object(), {});
    Step();
    EXPECT_EQ(fromDistance.speed(), 0.0f) << "standing still";
    walker.transform().SetPosition({0.1f, 0, 0});
    Step();
    EXPECT_NEAR(fromDistance.speed(), 5.0f, 1e-3f);  // 0.1 units in a 0.02 s frame

    fromDistance.PlayDancing();
    EXPECT_TRUE(walkerAnimator.IsTriggerSet(engine::Animator::StringToHash("Dancing")));
    fromDistance.PlayDeath();
    EXPECT_TRUE(walkerAnimator.IsTriggerSet(HumanoidAnimationController::DeathParameterId));
    fromDistance.PlayIdle();
    EXPECT_TRUE(walkerAnimator.IsTriggerSet(engine::Animator::StringToHash("Moving")));
}

}  // namespace
