// The smaller pointer- and keyboard-driven behaviours: a snake chain, the demonstration hand
// cursor, and a body pushed with the keyboard axes.
//
//   SnakeMovement { "bodyParts": [{"ref": "head"}], "beginSize": 4,
//                   "bodyTemplate": {"asset": "prefabs/kit/controls/snake_part.json"},
//                   "_MouseInputController": {"ref": "input"} }
//   CameraMove    { "m_MovementForce": 10 }      next to a Rigidbody
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/math/Rotation.h"
#include "engine/physics3d/SphereCollider.h"
#include "kit/input/CameraMove.h"
#include "kit/input/SnakeMovement.h"
#include "kit/input/VideoHandController.h"
#include "tests/kit/input/MoverFixture.h"

using engine::Vec3;
using kittest::Ref;

namespace {

// These tests drive three behaviours through the physics fixture: a chain of parts trailing a
// head, a hand that eases toward the pointer, and a body pushed by two axes. Each component is
// added with BuildOn, which fills its fields and named references before it wakes. The tests then
// inject input, step 0.02 s frames and compare transforms or velocities with values worked out by
// hand. Snake parts are copied from a template kept in a second scene, and the push test replaces
// the axis reading with plain numbers.
class SnakeTest : public MoverFixture {
protected:
    SnakeTest() {
        // The template's scene is never stepped; it only holds the object to copy.
        templates.SetDormant(true);
        part = &templates.CreateGameObject("Part");
        engine::GameObject& snake = scene.CreateGameObject("Snake");
        head = &scene.CreateGameObject("Head", &snake.transform()).transform();
        // The offset and the 30° turn let the growth test see that copies take both position and
        // rotation from the head.
        head->SetPositionAndRotation({0, 0, 10}, engine::Euler(0, 30, 0));
        snakeObject = &snake;
        // Comes last, so the stepped scene is the active one once the template scene has been set
        // up.
        scene.MakeActive();
    }

    // Callers pass only the tuning values; the three references are filled in here, replacing any
    // given under those names. The component goes on the head's parent object.
    SnakeMovement& Snake(nlohmann::json fields) {
        fields["bodyParts"] = nlohmann::json::array({Ref("head")});  // {x} alone is x itself under clang
        fields["bodyTemplate"] = Ref("part");
        fields["_MouseInputController"] = Ref("input");
        return BuildOn<SnakeMovement>(*snakeObject, fields,
                                      {{"head", head}, {"part", part}, {"input", controller}});
    }

    engine::Scene templates;
    engine::GameObject* part = nullptr;
    engine::GameObject* snakeObject = nullptr;
    engine::Transform* head = nullptr;
};

TEST_F(SnakeTest, TheFirstFrameGrowsTheChainAtTheHead) {
    // A speed of 0 keeps the head in place, so the copies can be checked against its starting
    // pose. The head counts toward beginSize: 4 means three copies.
    SnakeMovement& s = Snake({{"beginSize", 4}, {"speed", 0}});
    EXPECT_EQ(s.bodyParts.size(), 1u) << "grown on the first frame, not on creation";
    Step();
    ASSERT_EQ(s.bodyParts.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        ExpectNear(s.bodyParts[i]->position(), {0, 0, 10});
        EXPECT_LT(engine::Angle(s.bodyParts[i]->rotation(), engine::Euler(0, 30, 0)), 0.01f);
        EXPECT_EQ(s.bodyParts[i]->parent(), &snakeObject->transform());
        EXPECT_NE(&s.bodyParts[i]->gameObject(), part) << "a copy, not the template";
    }
}

TEST_F(SnakeTest, BeginSizeOfOneOrLessAddsNothing) {
    for (int size : {0, 1}) {
        SnakeMovement& s = Snake({{"beginSize", size}});
        Step();
        EXPECT_EQ(s.bodyParts.size(), 1u);
        // Both rounds use the same snake object, so the first component has to go before the next
        // is added, or two would drive one head.
        scene.DestroyImmediate(s);
    }
}

TEST_F(SnakeTest, PartsGlideTowardThePartAheadFasterWhenFarther) {
    head->SetRotation(engine::kIdentity);
    SnakeMovement& s = Snake({{"speed", 1}});
    engine::GameObject& tail = scene.CreateGameObject("Tail", &snakeObject->transform());
    tail.transform().SetPosition({0, 0, 9});
    // The tail is appended by hand to give a two-part chain with a known gap of 1.
    s.bodyParts.emplace_back(&tail.transform());
    Step();
    // The head moves 0.02; dis = 1.02; t = 0.02 · 1.02 ÷ 0.25 = 0.0816 of the way (same ray from
    // the origin, so only the length is interpolated).
    ExpectNear(head->position(), {0, 0, 10.02f});
    EXPECT_NEAR(tail.transform().position().z, 9 + 1.02f * 0.0816f, 1e-4f);
    tail.transform().SetPosition({0, 0, -50});  // far behind: the share is capped at a half
    const float before = glm::length(tail.transform().position());
    Step();
    const float after = glm::length(tail.transform().position());
    // Tail and head now lie on opposite sides of the origin, so distances from it are compared
    // instead of z. The gap of about 60 would give a share of 0.02 · 60 ÷ 0.25 = 4.8; held at 0.5,
    // it takes 50 to about 30.
    EXPECT_NEAR(after, before + (10.04f - before) * 0.5f, 0.5f);
}

TEST_F(SnakeTest, DragsPushTheHeadSidewaysFromTheLastPosition) {
    SnakeMovement& s = Snake({{"speed", 0}});
    Press(1, 0);
    Step();
    MoveTo(1, 0);
    Step();
    // _prev starts at 0: the first move jumps by 0 − 1.
    ExpectNear(head->position(), {-1, 0, 10});
    MoveTo(3, 0);
    Step();
    // Going from 1 to 3 adds 1 − 3 = −2 to the −1 already there. The head is turned by 30°, yet
    // only x changes, so the push does not follow the head's own sideways axis.
    ExpectNear(head->position(), {-3, 0, 10});
    Release(3, 0);
    Step();
    Press(0, 0);
    Step();
    MoveTo(0, 0);
    Step();
    // The next drag jumps from where the last ended: 3 − 0 back.
    ExpectNear(head->position(), {0, 0, 10});
    EXPECT_EQ(s.bodyParts.size(), 1u);
}

TEST_F(SnakeTest, KeysGrowTheChainAndDoubleTheSpeed) {
    head->SetRotation(engine::kIdentity);
    SnakeMovement& s = Snake({{"speed", 1}});
    engine::Input::InjectKeyDown(engine::KeyCode::Q);
    Step(3);
    engine::Input::InjectKeyUp(engine::KeyCode::Q);
    Step();
    // Q adds a part for each frame it is held, not one per press: 1 + 3 = 4, and the step after
    // the key goes up adds none.
    EXPECT_EQ(s.bodyParts.size(), 4u);
    // The head advances on every frame, so its position is read just before W goes down.
    const float z = head->position().z;
    engine::Input::InjectKeyDown(engine::KeyCode::W);
    Step(50);
    // Fifty frames make one second; speed 1 doubled covers 2 units.
    EXPECT_NEAR(head->position().z - z, 2.0f, 0.05f);
    engine::Input::InjectKeyUp(engine::KeyCode::W);
}

TEST_F(SnakeTest, HorizontalAxisTurnsTheHead) {
    head->SetRotation(engine::kIdentity);
    Snake({{"speed", 0}, {"rotationSpeed", 90}});
    engine::Input::InjectKeyDown(engine::KeyCode::D);
    Step(50);
    engine::Input::InjectKeyUp(engine::KeyCode::D);
    const float heading = engine::ToEuler(head->rotation()).y;
    // The axis ramps to 1 over a third of a second: 90 · (1 − 1/6) degrees in the second.
    EXPECT_NEAR(heading, 90.0f * (1 - 1.0f / 6), 1.0f);
}

class HandTest : public MoverFixture {
protected:
    HandTest() {
        engine::GameObject& hand = scene.CreateGameObject("Hand");
        view = &scene.CreateGameObject("View", &hand.transform()).transform();
        circle = &scene.CreateGameObject("Circle", &hand.transform()).transform();
        // Starts at zero scale, so the press test can tell that the ring has grown.
        circle->SetLocalScale({0, 0, 0});
        BuildOn<VideoHandController>(hand,
                                     {{"_abstractInputController", Ref("input")},
                                      {"_view", Ref("view")},
                                      {"_viewCircle", Ref("circle")}},
                                     {{"input", controller}, {"view", view}, {"circle", circle}});
        handObject = &hand;
    }
    engine::GameObject* handObject = nullptr;
    engine::Transform* view = nullptr;
    engine::Transform* circle = nullptr;
};

TEST_F(HandTest, FollowsThePointerAtItsDepth) {
    engine::Input::InjectPointerMove(ScreenOf(1, 2));
    Step();
    // ScreenOf picks the pixel through the plane 20 units ahead, but the hand belongs at depth 5
    // under that same pixel.
    const Vec3 target = camera->ScreenToWorldPoint({ScreenOf(1, 2).x, ScreenOf(1, 2).y, 5});
    EXPECT_GT(glm::length(handObject->transform().position() - target), 0.1f) << "eased, not jumped";
    // Four seconds, enough for the easing to settle within the tolerance.
    Step(200);
    ExpectNear(handObject->transform().position(), target, 1e-3f);
    EXPECT_NEAR(target.z, 5, 1e-3f);
}

TEST_F(HandTest, PressTiltsAndShowsTheRingReleaseUndoesBoth) {
    Press(0, 0);
    Step(15);  // 0.3 s: past the 0.2 s animation
    EXPECT_LT(engine::Angle(view->localRotation(), engine::Euler(30, 0, 0)), 0.01f);
    ExpectNear(circle->localScale(), Vec3{VideoHandController::kCircleScale}, 1e-5f);
    Release(0, 0);
    Step(15);
    EXPECT_LT(engine::Angle(view->localRotation(), engine::kIdentity), 0.01f);
    ExpectNear(circle->localScale(), {0, 0, 0}, 1e-5f);
}

// The axes as a test sets them.
class ScriptedCameraMove final : public CameraMove {
    JELLY_COMPONENT(ScriptedCameraMove)
public:
    float horizontal = 0, vertical = 0;

protected:
    float ReadAxis(std::string_view name) const override {
        return name == "Vertical" ? vertical : horizontal;
    }
};

class CameraMoveTest : public MoverFixture {};

TEST_F(CameraMoveTest, ResponseGrowsWithTheSquareOfTheDeflection) {
    struct Case {
        float h, v;
        float right, forward;  // share of the force along each axis
    };
    const float r = 1 / std::sqrt(2.0f);
    // The share is the squared length of the deflection, capped at 1, along its direction: 0.5
    // gives 0.25, 2 gives 1, and (1, 1) gives 1 split as r on each axis. A zero deflection must
    // give zero, not a failed normalisation.
    const Case cases[] = {
        {0.5f, 0, 0.25f, 0}, {1, 1, r, r}, {0, -1, 0, -1},
        {2, 0, 1, 0},        {0, 0, 0, 0}, {0.6f, 0.8f, 0.6f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << ", " << c.v);
        engine::GameObject& o = scene.CreateGameObject("Pushed");
        // The turn shows that the force follows the body's own axes, and the height keeps it clear
        // of the ground and the character.
        o.transform().SetPositionAndRotation({0, 50, 0}, engine::Euler(0, 90, 0));  // right −Z, forward +X
        auto& b = o.AddComponent<engine::Rigidbody>();
        b.SetUseGravity(false);
        b.SetMass(2);
        o.AddComponent<engine::SphereCollider>();
        auto& move = BuildOn<ScriptedCameraMove>(o, {{"m_MovementForce", 10}}, {});
        move.horizontal = c.h;
        move.vertical = c.v;
        Step(2);
        // The body is already moving after two steps, so only the gain over one further step is
        // compared.
        const Vec3 before = b.velocity();
        Step();
        // Force 10 on 2 kg over one 0.02 s step: 0.1 m/s per unit of response.
        ExpectNear(b.velocity() - before, Vec3{0.1f * c.forward, 0, -0.1f * c.right}, 1e-4f);
        // Every case starts at the same spot; a body left behind would collide with the next one.
        scene.DestroyImmediate(o);
    }
}

}  // namespace
