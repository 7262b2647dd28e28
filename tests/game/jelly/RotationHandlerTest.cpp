// Turning the board by drag. While a drag lasts, every physics step turns the board by the part
// of the latest pointer movement that goes round the board's centre, times _rotateSpeed and the
// step, in the direction the finger travels (clockwise finger, clockwise board: the angle falls),
// and never by more than 720°/s.
//
//   handler.SetRotationTarget(board);     // the level manager does this at every load
//   handler.EnableInput(true);
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/flow/LevelEnvironent.h"

namespace jellytest {
namespace {

class BoardRotationTest : public JellyGameTest {
protected:
    BoardRotationTest() {
        MakeLevel({});
        Step();
        board = rotation->RotationTarget();
        frameDelta = 0.02f;  // one physics step a frame
        rotation->SetRotateSpeed(100);
    }

    void Press(float x, float z) {
        input->InjectPointerDown(ScreenOf(x, z));
        Step();
    }
    void MoveTo(float x, float z) {
        input->InjectPointerMove(ScreenOf(x, z));
        Step();
    }
    void Release() {
        input->InjectPointerUp(input->mousePosition());
        Step();
    }
    // The board's turn over the next frame (one physics step).
    float TurnOfNextStep() {
        const float before = board->rotation();
        Step();
        return board->rotation() - before;
    }

    engine::Rigidbody2D* board = nullptr;
};

// The worked case: board at the origin, the drag's last two positions (0, 0, 2) then (2, 0, 0).
TEST_F(BoardRotationTest, AClockwiseDragTurnsTheBoardClockwise) {
    ASSERT_NE(board, nullptr);
    engine::log::Capture log;
    Press(0, 2);
    MoveTo(2, 0);  // the step of this frame still saw the press alone
    EXPECT_NEAR(TurnOfNextStep(), -2 * 100 * 0.02f, 1e-3f);
    ExpectNear(rotation->crossOfVectorsFromCenter, {0, 1, 0});
    ExpectNear(rotation->leftPerpendicular, {-2, 0, 0});
    ExpectNear(rotation->projectOnLeftPerpendicular, {2, 0, 0});
    EXPECT_NEAR(rotation->projectOnLeftPerpendicularMagnitude, 2, 1e-4f);
    EXPECT_TRUE(log.Contains("on mouse move 1"));
}

TEST_F(BoardRotationTest, TheTurnFollowsTheTangentialPartOfTheMovement) {
    struct Case {
        const char* what;
        Vec2 from, to;  // camera-plane (x, z)
        float turn;     // degrees, at speed 100 and 0.02 s steps
    };
    const Case cases[] = {
        {"clockwise, top to right", {0, 2}, {2, 0}, -4},
        {"counter-clockwise, right to top", {2, 0}, {0, 2}, 4},
        {"radial, away from the centre", {0, 1}, {0, 3}, 0},
        {"four times farther out, same sideways travel", {0, 8}, {2, 8}, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.from.x, c.from.y);
        MoveTo(c.to.x, c.to.y);
        EXPECT_NEAR(TurnOfNextStep(), c.turn, 0.02f);
        Release();
    }
}

TEST_F(BoardRotationTest, AFingerHeldStillStopsTheBoardWhileTheDragGoesOn) {
    Press(0, 2);
    MoveTo(2, 0);
    EXPECT_NEAR(TurnOfNextStep(), -4, 1e-3f) << "the move turns once";
    EXPECT_NEAR(TurnOfNextStep(), 0, 1e-4f) << "the first frame at rest already turns nothing";
    EXPECT_NEAR(TurnOfNextStep(), 0, 1e-4f);
    EXPECT_TRUE(rotation->isRotating());
    MoveTo(0, -2);
    EXPECT_NEAR(TurnOfNextStep(), -8, 1e-3f) << "the next movement spans (0, 2) to (0, -2)";
}

// A pointer that updates less often than the frames come (a slow finger, a slow touch screen)
// leaves frames without movement between its updates; whatever the rate, the board turns only
// the way the finger goes and about as far.
TEST_F(BoardRotationTest, SlowPointerUpdatesTurnTheBoardOnlyTheWayTheFingerGoes) {
    frameDelta = 1.0f / 60.0f;
    rotation->SetRotateSpeed(430);
    const float radius = 4;
    float turnedAtEveryFrame = 0;
    for (const int framesPerUpdate : {1, 2, 3, 6}) {
        for (const float direction : {-1.0f, 1.0f}) {  // clockwise, counter-clockwise
            SCOPED_TRACE(::testing::Message() << "an update every " << framesPerUpdate << " frames, "
                                              << (direction < 0 ? "clockwise" : "counter-clockwise"));
            Press(0, radius);
            const float start = board->rotation();
            for (int frame = 1; frame <= 120; ++frame) {
                const float before = board->rotation();
                if (frame % framesPerUpdate == 0) {
                    const float a = (90.0f + direction * 90.0f * float(frame) / 60.0f) * engine::kDeg2Rad;
                    MoveTo(radius * std::cos(a), radius * std::sin(a));
                } else {
                    Step();
                }
                EXPECT_GE(direction * (board->rotation() - before), -1e-4f) << "frame " << frame;
            }
            const float turned = direction * (board->rotation() - start);
            if (framesPerUpdate == 1) turnedAtEveryFrame = turned;
            EXPECT_GT(turned, 150.0f);
            // A frame without a physics step drops a movement at every frame, never a slow one's.
            EXPECT_GE(turned, 0.97f * turnedAtEveryFrame);
            EXPECT_LE(turned, 1.3f * turnedAtEveryFrame);
            Release();
        }
    }
}

// One physics step turns the board by at most 720°/s times the step: 14.4° at 0.02 s, 7.2° at
// 0.01 s, whatever the speed and the movement.
TEST_F(BoardRotationTest, TheTurnNeverExceeds720DegreesPerSecond) {
    rotation->SetRotateSpeed(1e6f);
    struct Case {
        float fixedStep;
        float limit;
    };
    for (const Case& c : {Case{0.02f, 14.4f}, Case{0.01f, 7.2f}}) {
        SCOPED_TRACE(c.fixedStep);
        engine::Time::SetFixedDeltaTime(c.fixedStep);
        frameDelta = c.fixedStep;
        Press(0, 2);
        MoveTo(2, 0);
        EXPECT_NEAR(TurnOfNextStep(), -c.limit, 1e-3f);
        Release();
        Press(2, 0);
        MoveTo(0, 2);
        EXPECT_NEAR(TurnOfNextStep(), c.limit, 1e-3f) << "counter-clockwise too";
        Release();

        // A wild circling drag for a second.
        Press(0, 3);
        const float start = board->rotation();
        float largest = 0;
        for (int i = 1; i * c.fixedStep <= 1.0f + 1e-4f; ++i) {
            const float a = 1.5f - 0.7f * static_cast<float>(i);  // radians, clockwise
            const float before = board->rotation();
            MoveTo(3 * std::cos(a), 3 * std::sin(a));
            largest = std::max(largest, std::abs(board->rotation() - before));
        }
        EXPECT_NEAR(largest, c.limit, 1e-3f) << "held at the limit";
        EXPECT_LE(std::abs(board->rotation() - start), 720.0f + 0.05f);
        Release();
    }
}

// With the gain suggested for the scenes, a finger circling 4 units from the centre at 90°/s
// (at 60 frames a second) turns the board with it.
TEST_F(BoardRotationTest, TheSuggestedSpeedMakesTheBoardFollowTheFinger) {
    frameDelta = 1.0f / 60.0f;
    rotation->SetRotateSpeed(430);
    const float radius = 4, degreesPerSecond = 90;
    Press(0, radius);
    const float start = board->rotation();
    for (int frame = 1; frame <= 120; ++frame) {
        const float a = (90.0f - degreesPerSecond * static_cast<float>(frame) / 60.0f) * engine::kDeg2Rad;
        MoveTo(radius * std::cos(a), radius * std::sin(a));
    }
    const float turned = board->rotation() - start;
    EXPECT_NEAR(turned, -180.0f, 18.0f) << "the board went round with the finger";
}

TEST_F(BoardRotationTest, APressOnTheTableLayersStartsNoDrag) {
    SetFields(*rotation, {{"_tableLayerMask", 1 << 8}});
    GameObject& table = Object("table");
    table.SetLayer(8);
    table.AddComponent<engine::BoxCollider>().SetSize({40, 40, 1});
    Press(0, 2);
    MoveTo(2, 0);
    MoveTo(2, -2);
    EXPECT_FALSE(rotation->isRotating());
    EXPECT_FLOAT_EQ(board->rotation(), 0);
    Release();

    table.SetActive(false);
    Press(0, 2);
    MoveTo(2, 0);
    EXPECT_LT(TurnOfNextStep(), -1) << "a press that misses the table drags";
}

TEST_F(BoardRotationTest, SwitchingInputOffEndsTheDrag) {
    Press(0, 2);
    MoveTo(2, 0);
    rotation->EnableInput(false);
    EXPECT_FALSE(rotation->isRotating());
    EXPECT_FALSE(pointer->IsInputEnabled);
    EXPECT_FLOAT_EQ(TurnOfNextStep(), 0) << "stops at the next physics step";
    MoveTo(0, -2);
    EXPECT_FLOAT_EQ(TurnOfNextStep(), 0);
}

// A new press after a fast flick turns nothing until the finger moves, also with the button
// released in the frame it went down (a quick click).
TEST_F(BoardRotationTest, ANewPressTurnsNothingUntilTheFingerMoves) {
    Press(0, 2);
    MoveTo(2, 0);
    Release();
    board->SetRotation(0);
    Step();
    Press(0, 2);
    EXPECT_NEAR(TurnOfNextStep(), 0, 1e-4f);
    Release();
    input->InjectPointerDown(ScreenOf(0, 2));
    input->InjectPointerUp(ScreenOf(0, 2));
    for (int i = 0; i < 60; ++i) EXPECT_NEAR(TurnOfNextStep(), 0, 1e-4f);
    EXPECT_FALSE(rotation->isRotating()) << "the quick click ended its drag";
}

TEST_F(BoardRotationTest, ALevelLoadHandsOverTheNewBoard) {
    levels->LoadCurrentLevel();
    Step();
    const LevelParts level = Loaded();
    ASSERT_NE(level.root, nullptr);
    EXPECT_EQ(rotation->RotationTarget(), level.root->GetComponent<LevelEnvironent>()->rotationTarget.Get());
    EXPECT_NE(rotation->RotationTarget(), board);
    EXPECT_TRUE(pointer->IsInputEnabled);
}

}  // namespace
}  // namespace jellytest
