// The pointer as tap, move and release events in camera-plane coordinates.
//
//   auto& input = obj.AddComponent<MouseInputController>();
//   input.IsInputEnabled = true;
//   input.MouseMoveEvent.Subscribe(*this, [&](Vec3 p) { drag = p; });
//
// A press, three held frames and a release give tap, move, move, move, release; the moves carry
// the position even when the pointer stands still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "kit/input/InputHelper.h"
#include "kit/input/MouseInputController.h"
#include "kit/input/PointerHelper.h"
#include "tests/kit/input/PointerFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The tests script the pointer, step the fixture's scene frame by frame and compare what the
// controller raised. Handlers subscribed in the fixture constructor append each event to one log,
// as a letter and a position, and Kinds() turns the log into a string, so count and order are
// checked in one comparison. Events arrive during Step(), so a test injects first, then steps,
// then reads the log. The later tests leave the log aside and check camera-plane conversion, the
// ground intersection and the pointer-over-UI query directly.
struct Received {
    char kind;  // 't', 'm', 'r'
    Vec3 position;
};

class MouseInputTest : public PointerFixture {
protected:
    MouseInputTest() {
        controller = &scene.CreateGameObject("Input").AddComponent<MouseInputController>();
        controller->IsInputEnabled = true;
        controller->MouseTapEvent.Subscribe([this](Vec3 p) { log.push_back({'t', p}); });
        controller->MouseMoveEvent.Subscribe([this](Vec3 p) { log.push_back({'m', p}); });
        controller->MouseReleaseEvent.Subscribe([this](Vec3 p) { log.push_back({'r', p}); });
    }

    // Joins the letters in arrival order: a tap, one held frame and a release read "tmr", and an
    // empty log gives "".
    std::string Kinds() const {
        std::string s;
        for (const Received& r : log) s += r.kind;
        return s;
    }

    MouseInputController* controller = nullptr;
    std::vector<Received> log;
};

TEST_F(MouseInputTest, PressHoldStillAndReleaseGiveOneEventPerFrame) {
    const Vec2 at = ScreenOf(1, 2);
    engine::Input::InjectPointerDown(at);
    Step();   // tap
    Step(3);  // held, not moved
    engine::Input::InjectPointerUp(at);
    Step();
    Step(2);  // nothing after the release
    ASSERT_EQ(Kinds(), "tmmmr");
    // Every event must carry the point, the release included. The second plane coordinate comes
    // back as z and y stays 0, so (1, 2) is expected as {1, 0, 2}.
    for (const Received& r : log) ExpectNear(r.position, {1, 0, 2});
}

TEST_F(MouseInputTest, EventSequencesByFrame) {
    struct Case {
        const char* what;
        std::vector<std::string> frames;  // per frame: "d" down, "u" up, "du" both, "" nothing
        std::string expected;
    };
    // A release frame gives no move of its own: in the last row the frames d, "", u, d, u raise t,
    // m, r, t, r.
    const Case cases[] = {
        {"press and release in one frame: the release comes next frame", {"du", "", ""}, "tr"},
        {"press, release next frame", {"d", "u", ""}, "tr"},
        {"no pointer: nothing", {"", "", ""}, ""},
        {"two drags", {"d", "", "u", "d", "u"}, "tmrtr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One controller serves all the rows, so the log is emptied here and each row has to end
        // with its release raised; otherwise the next row would begin in the middle of a drag.
        log.clear();
        for (const std::string& f : c.frames) {
            // Down is injected before up, so "du" is a press followed by its release within one
            // frame.
            if (f.find('d') != std::string::npos) engine::Input::InjectPointerDown({540, 960});
            if (f.find('u') != std::string::npos) engine::Input::InjectPointerUp({540, 960});
            Step();
        }
        EXPECT_EQ(Kinds(), c.expected);
    }
}

TEST_F(MouseInputTest, MovesFollowThePointer) {
    engine::Input::InjectPointerDown(ScreenOf(0, 0));
    Step();
    engine::Input::InjectPointerMove(ScreenOf(-2, 3));
    Step();
    ASSERT_EQ(Kinds(), "tm");
    ExpectNear(log[0].position, {0, 0, 0});
    ExpectNear(log[1].position, {-2, 0, 3});
}

TEST_F(MouseInputTest, SwitchedOffDuringADragRaisesNoMoreMovesAndNoRelease) {
    engine::Input::InjectPointerDown({540, 960});
    Step(2);
    // The two steps so far gave the tap and one move. Subscribers get no closing release when
    // input goes off, so a listener that tracks a drag can't count on one.
    controller->IsInputEnabled = false;
    Step(2);
    engine::Input::InjectPointerUp({540, 960});
    Step(2);
    EXPECT_EQ(Kinds(), "tm");
}

TEST_F(MouseInputTest, SwitchedOnWhileHeldGivesMovesWithoutATap) {
    controller->IsInputEnabled = false;
    engine::Input::InjectPointerDown({540, 960});
    // The frame of the press passes with input off, and its tap is lost rather than delayed.
    Step();
    controller->IsInputEnabled = true;
    Step(2);
    engine::Input::InjectPointerUp({540, 960});
    Step();
    EXPECT_EQ(Kinds(), "mmr");
}

TEST_F(MouseInputTest, ForcedReleaseRaisesTheReleaseWhateverTheState) {
    controller->IsInputEnabled = false;
    engine::Input::InjectPointerMove(ScreenOf(1, 0));
    Step();
    // Input is off and nothing was ever pressed, yet one release is raised, at the pointer's
    // current position.
    controller->ForcedRelease();
    ASSERT_EQ(Kinds(), "r");
    ExpectNear(log[0].position, {1, 0, 0});
}

TEST_F(MouseInputTest, ResetSwitchesInputOff) {
    controller->Reset();
    EXPECT_FALSE(controller->IsInputEnabled);
}

// The camera-plane position: x to the right of the view axis and z above it, 20 units ahead, in
// the camera's own frame wherever the camera stands.
TEST_F(MouseInputTest, CameraPlaneConversionTable) {
    struct Case {
        const char* what;
        Vec3 cameraPosition;
        Vec3 cameraEuler;
    };
    const Case cameras[] = {
        {"at the origin, unrotated", {0, 0, 0}, {0, 0, 0}},
        {"moved and turned", {3, 5, -7}, {30, 45, 0}},
        {"rolled", {0, 2, 0}, {0, 0, 90}},
    };
    struct Point {
        Vec2 local;
        Vec3 expected;
    };
    const Point points[] = {
        {{0, 0}, {0, 0, 0}}, {{1, 0}, {1, 0, 0}}, {{0, 1}, {0, 0, 1}}, {{-3, 2.5f}, {-3, 0, 2.5f}}};
    for (const Case& c : cameras) {
        SCOPED_TRACE(c.what);
        camera->transform().SetPositionAndRotation(c.cameraPosition, engine::Euler(c.cameraEuler));
        for (const Point& p : points) {
            const Vec2 s = ScreenOf(p.local.x, p.local.y);
            // ScreenOf uses the camera's present pose, so this round trip returns the local point
            // for any pose. The z of 123 differs from the plane's 20 to show that the incoming
            // depth is ignored.
            ExpectNear(controller->ConvertMousePositionToCameraSpace({s.x, s.y, 123}), p.expected);
        }
    }
    camera->transform().SetPositionAndRotation({0, 0, 0}, engine::kIdentity);
    // The centre of the 1080 x 1920 screen lies on the view axis. The pixel is written out, so
    // this check does not lean on ScreenOf.
    ExpectNear(controller->ConvertMousePositionToCameraSpace({540, 960, 0}), {0, 0, 0});
}

TEST_F(MouseInputTest, CameraScaleShrinksThePlaneUnits) {
    camera->transform().SetLocalScale({2, 2, 2});
    const engine::Vec3 s = camera->WorldToScreenPoint({1, 0, 20});
    // The point was given in world units, so its x of 1 is divided by the camera's scale of 2.
    ExpectNear(controller->ConvertMousePositionToCameraSpace(s), {0.5f, 0, 0});
}

TEST_F(MouseInputTest, PlaneIntersectionUnderThePointer) {
    // 45° down from (0, 10, -10): the view axis meets the ground at the origin.
    camera->transform().SetPositionAndRotation({0, 10, -10}, engine::Euler(45, 0, 0));
    engine::GameObject& ground = scene.CreateGameObject("Ground");
    engine::Input::InjectPointerMove({540, 960});
    Step();
    ExpectNear(InputHelper::GetPlaneYIntersection(*camera, ground.transform()), {0, 0, 0});
    ground.transform().SetPosition({7, 2, 9});  // only the height counts
    // The ray falls one unit for each unit forward: from y = 10 down to 2 it covers 8, so z = -10
    // + 8 = -2.
    ExpectNear(InputHelper::GetPlaneYIntersection(*camera, ground.transform()), {0, 2, -2});
}

// Says yes to every query and records the ids, so a false from PointerHelper can't have come from
// the UI's answer.
class AlwaysOverUI : public engine::IPointerOverUI {
public:
    bool IsPointerOverUI(int pointerId) const override {
        asked.push_back(pointerId);
        return true;
    }
    // Mutable because the overridden query is const.
    mutable std::vector<int> asked;
};

TEST_F(MouseInputTest, PointerOverUiCountsTouchesOnly) {
    AlwaysOverUI ui;
    input.SetPointerOverUI(&ui);
    engine::Input::InjectPointerDown({540, 960});
    Step();
    EXPECT_FALSE(PointerHelper::IsPointerOverUiElement()) << "a mouse over a button is not a touch";
    engine::Input::InjectPointerUp({540, 960});
    engine::Input::InjectTouchDown(77, {100, 100});
    Step();
    EXPECT_TRUE(PointerHelper::IsPointerOverUiElement());
    ASSERT_FALSE(ui.asked.empty());
    // The id passed to the UI must be the one the input service reports for the touch.
    EXPECT_EQ(ui.asked.back(), engine::Input::GetTouch(0).fingerId);
    // The stub is a local of this test, while the input service belongs to the fixture and
    // outlives it, so the pointer is cleared before returning.
    input.SetPointerOverUI(nullptr);
}

}  // namespace
