// The floating virtual joystick and its mover, over the real 3D physics world.
//
//   JoystickControl  { "_inputController": {"ref": "input"} }
//   JoystickMovement { "_joystickControl": {"ref": "stick"}, "_body": {"ref": "player"},
//                      "_speedFactor": <curve of the distance factor> }
//
// Press anywhere and drag: the press point is the base, the drag the stick; at full reach with a
// curve of 1 the character runs at 2 units per second along the stick, turned by the camera.
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "kit/input/KitInputComponents.h"
#include "kit/input/JoystickControl.h"
#include "kit/input/JoystickMovement.h"
#include "tests/kit/input/MoverFixture.h"

using engine::Vec3;
using kittest::Ref;

namespace {

class JoystickTest : public MoverFixture {
protected:
    JoystickTest() {
        stick =
            &Build<JoystickControl>("Stick", {{"_inputController", Ref("input")}}, {{"input", controller}});
    }

    JoystickMovement& Mover(const nlohmann::json& curve) {
        return BuildOn<JoystickMovement>(
            *character, {{"_joystickControl", Ref("stick")}, {"_body", Ref("body")}, {"_speedFactor", curve}},
            {{"stick", stick}, {"body", body}});
    }

    JoystickControl* stick = nullptr;
};

TEST_F(JoystickTest, FullReachRunsAtTheTopSpeedAlongTheStick) {
    JoystickMovement& mover = Mover(LineCurve(0, 1));
    EXPECT_FALSE(mover.enabled()) << "idle until a press";
    Press(0, 0);
    Step();
    EXPECT_TRUE(mover.enabled());
    MoveTo(1.25f, 0);
    Step(2);  // the drag frame (its physics step ran before the drag), then one step that reads it
    ExpectNear(stick->Direction(), {1, 0, 0});
    EXPECT_NEAR(stick->DistanceFactor(), 1.0f, 1e-4f);
    ExpectNear(Horizontal(body->velocity()), {2, 0, 0}, 1e-3f);
    // Each step turns 0.2 of the way toward the stick: 18° of the first 90, then 0.2 of the rest.
    EXPECT_NEAR(engine::ToEuler(character->transform().rotation()).y, 18.0f, 0.01f);
    Step();
    EXPECT_NEAR(engine::ToEuler(character->transform().rotation()).y, 90 - 90 * 0.8f * 0.8f, 0.01f);
    Release(1.25f, 0);
    Step();
    EXPECT_FALSE(mover.enabled());
    ExpectNear(body->velocity(), {0, 0, 0}, 1e-3f);
}

TEST_F(JoystickTest, PressAndReleaseWithoutMovingLeavesTheStickAtRest) {
    Mover(LineCurve(0, 1));
    Press(1, 2);
    Step();
    ExpectNear(stick->BasePosition(), {1, 0, 2});
    Release(1, 2);
    Step();
    ExpectNear(stick->BasePosition(), {1, 0, 2});
    EXPECT_EQ(stick->Direction(), Vec3(0, 0, 0));
    EXPECT_EQ(stick->ArrowVector(), Vec3(0, 0, 0));
    EXPECT_FALSE(stick->HasMoved());
    ExpectNear(body->velocity(), {0, 0, 0}, 1e-3f);
}

TEST_F(JoystickTest, BaseIsPulledOnlyBeyondTheReach) {
    struct Case {
        float x;
        Vec3 base;          // after the drag event
        float factor;       // on the drag event
        float factorAfter;  // on the next (still) frame
    };
    const Case cases[] = {
        {1.0f, {0, 0, 0}, 0.8f, 0.8f},
        {1.25f, {0, 0, 0}, 1.0f, 1.0f},
        {2.0f, {0.75f, 0, 0}, 1.6f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Press(0, 0);
        Step();
        MoveTo(c.x, 0);
        Step();
        ExpectNear(stick->BasePosition(), c.base);
        EXPECT_NEAR(stick->DistanceFactor(), c.factor, 1e-4f);
        Step();
        EXPECT_NEAR(stick->DistanceFactor(), c.factorAfter, 1e-4f);
        Release(c.x, 0);
        Step();
    }
}

TEST_F(JoystickTest, TheCameraHeadingTurnsTheDirection) {
    camera->transform().SetRotation(engine::Euler(0, 90, 0));
    Press(0, 0);
    Step();
    MoveTo(0, 1);  // straight up the screen
    Step();
    ExpectNear(stick->Direction(), {1, 0, 0});
    ExpectNear(stick->ArrowVector(), {0, 0, 1});
}

TEST_F(JoystickTest, InsideTheDeadZoneItStillMovesButDoesNotTurn) {
    Mover(LineCurve(0, 1));
    Press(0, 0);
    Step();
    MoveTo(0.05f, 0);  // factor 0.04
    Step(3);
    EXPECT_FALSE(stick->HasMoved());
    ExpectNear(stick->Direction(), {1, 0, 0});
    ExpectNear(Horizontal(body->velocity()), {0.08f, 0, 0}, 1e-3f);
    EXPECT_LT(engine::Angle(character->transform().rotation(), engine::kIdentity), 0.01f);
}

TEST_F(JoystickTest, ANegativeCurveValueStopsTheBodyEveryStep) {
    Mover(LineCurve(-1, -1));
    body->SetVelocity({3, 0, -2});
    Press(0, 0);
    Step();
    MoveTo(1, 1);
    Step(2);
    ExpectNear(Horizontal(body->velocity()), {0, 0, 0}, 1e-3f);
}

TEST_F(JoystickTest, ReleaseInTheAirKeepsOnlyTheFall) {
    Mover(LineCurve(1, 1));
    character->transform().SetPosition({0, 20, 0});
    Press(0, 0);
    Step();
    MoveTo(1, 0);
    Step(5);
    body->SetAngularVelocity({0, 3, 0});
    const float fall = body->velocity().y;
    ASSERT_LT(fall, -0.5f);
    Release(1, 0);
    Step();
    // The release runs in the frame's per-frame step, after that frame's physics step.
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
    EXPECT_LT(body->velocity().y, fall);
    ExpectNear(body->angularVelocity(), {0, 0, 0}, 1e-4f);
}

TEST_F(JoystickTest, SubscribersReadTheStateOfTheSameEvent) {
    float seen = -1;
    stick->MouseMoveEvent.Subscribe([&](Vec3) { seen = stick->DistanceFactor(); });
    Press(0, 0);
    Step();
    MoveTo(2.5f, 0);
    Step();
    EXPECT_NEAR(seen, 2.0f, 1e-4f);
}

// A scene file may list the main camera after the joystick: its camera registers only once the
// whole file is awake, and the first drag still turns by its heading.
TEST(JoystickSceneFile, FindsAMainCameraListedAfterIt) {
    engine::Time::Reset();
    engine::ComponentRegistry registry;
    registry.Add<engine::Camera>();
    RegisterKitInputComponents(registry);
    engine::Scene scene;
    scene.MakeActive();
    engine::InputService& input = scene.Service<engine::InputService>();
    input.SetScreenSize(1080, 1920);
    engine::AssetLibrary library("assets", registry);
    const engine::LoadResult loaded = library.LoadText(R"({"objects": [
  {"id": "input", "components": [{"type": "MouseInputController", "id": "controller"}]},
  {"id": "stick", "components": [{"type": "JoystickControl", "id": "joystick",
                                   "fields": {"_inputController": {"ref": "controller"}}}]},
  {"id": "camera", "tag": "MainCamera", "transform": {"rotation": [0, 90, 0]},
   "components": [{"type": "Camera"}]}
]})",
                                                       "camera-last.json", scene);
    ASSERT_TRUE(loaded) << loaded.error;
    auto* stick = scene.FindObjectOfType<JoystickControl>();
    auto* controller = scene.FindObjectOfType<MouseInputController>();
    ASSERT_NE(stick, nullptr);
    controller->IsInputEnabled = true;

    engine::Input::InjectPointerDown({540, 960});
    scene.Frame(1.0f / 60);
    engine::Input::InjectPointerMove({540, 1200});  // up the screen
    scene.Frame(1.0f / 60);
    // Up the screen under a camera heading 90 degrees is world +X.
    ExpectNear(stick->Direction(), {1, 0, 0});
    engine::Time::Reset();
}

}  // namespace
