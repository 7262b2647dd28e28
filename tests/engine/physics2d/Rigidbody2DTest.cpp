// A Rigidbody2D is driven by the physics step and keeps its Transform in step with it: angles in
// degrees, counter-clockwise positive as the camera (looking down +Z) sees it.
#include <gtest/gtest.h>

#include <cmath>

#include <box2d/b2_body.h>

#include "Physics2DFixture.h"
#include "engine/math/Rotation.h"
#include "engine/physics2d/Box2DConvert.h"

namespace engine::testing {
namespace {

// Poses bodies in the fixture's world, steps it and compares the views of one pose: the
// Rigidbody2D's angle and position, the object's Transform and, in places, the Box2D body or a
// point query. MoveRotation, MovePosition and a plain AddForce wait for the next Step, while
// SetRotation and impulses show at once. A Transform written by code is taken over by the body in
// the next Step, and the Step writes the simulated pose back. So the order of set, Step and read
// matters. A step lasts 0.02 s.
constexpr float kTol = 1e-4f;

// The intended use: a kinematic board turned by MoveRotation carries a box resting on it.
TEST_F(Physics2DTest, KinematicTurnCarriesABoxRestingOnTheBoard) {
    GameObject& board = Object("board", {0.0f, 0.0f});
    Rigidbody2D& boardBody = Body(board, RigidbodyType2D::Kinematic);
    Box(board, {8.0f, 0.5f});
    GameObject& crate = Object("crate", {2.0f, 0.5f});
    Rigidbody2D& crateBody = Body(crate);
    Box(crate, {0.5f, 0.5f});
    Step(50);  // settle on the board
    // Both boxes are 0.5 high, so the crate's centre rests 0.25 + 0.25 = 0.5 above the board's
    // centre.
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    // 0.5 degrees a step, read back and driven the way a drag handler does it.
    for (int i = 0; i < 40; ++i) {
        // The target is built on the angle just read, so an error in one step would carry into the
        // next; 40 steps of 0.5 must still add up to 20.
        boardBody.MoveRotation(boardBody.rotation() + 0.5f);
        Step();
    }
    EXPECT_NEAR(boardBody.rotation(), 20.0f, kTol) << "each step lands exactly on its target";
    EXPECT_NEAR(physics2d::PlaneAngle(board.transform().rotation()), 20.0f, kTol);
    EXPECT_FLOAT_EQ(boardBody.angularVelocity(), 0.0f) << "the turn lasts one step; the board then stands";

    // Carried round the pivot: still on the board's surface, turned with it, not slid off.
    const Vec3 p = crate.transform().position();
    // The board turns about the world origin, so undoing its rotation is enough to bring the crate
    // into the board's frame.
    const Vec3 onBoard = glm::inverse(board.transform().rotation()) * p;
    EXPECT_NEAR(onBoard.y, 0.5f, 0.03f) << "resting on the board's top face";
    EXPECT_NEAR(onBoard.x, 2.0f, 0.1f) << "friction kept it where it sat";
    EXPECT_NEAR(crateBody.rotation(), 20.0f, 1.0f);
    // Turned by 20 degrees, (2, 0.5) lands at y = 2 sin 20 + 0.5 cos 20, about 0.68 + 0.47 = 1.15.
    EXPECT_GT(p.y, 1.0f) << "lifted by the turning board";
}

TEST_F(Physics2DTest, TeleportingTheBoardLeavesTheBoxBehind) {
    // The contrast to MoveRotation: turning by code is a jump, nothing is carried along.
    GameObject& board = Object("board", {0.0f, 0.0f});
    Rigidbody2D& boardBody = Body(board, RigidbodyType2D::Kinematic);
    Box(board, {8.0f, 0.5f});
    GameObject& crate = Object("crate", {2.0f, 0.5f});
    Body(crate);
    Box(crate, {0.5f, 0.5f});
    Step(50);
    // Clockwise, so the right half drops away from under the crate at x = 2. The other way would
    // leave the two overlapping, and being pushed apart could shift the crate sideways.
    boardBody.SetRotation(-20.0f);
    EXPECT_NEAR(physics2d::PlaneAngle(board.transform().rotation()), -20.0f, kTol)
        << "the Transform goes along";
    Step();
    EXPECT_NEAR(crate.transform().position().x, 2.0f, 0.05f);
}

// Worked cases of the angle convention: the body's angle, its object's rotation about +Z and
// where its right axis points.
struct AngleCase {
    float degrees;
    // Where +X ends up, (cos, sin) of the angle: 45 gives (0.7071, 0.7071) and -90 gives (0, -1).
    Vec2 right;
};

class AngleConvention : public Physics2DTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleConvention, BodyAngleIsCounterClockwiseDegreesAboutZ) {
    const AngleCase c = GetParam();
    GameObject& o = Object("o", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(o, RigidbodyType2D::Kinematic);

    rb.SetRotation(c.degrees);
    EXPECT_NEAR(rb.rotation(), c.degrees, kTol);
    const Vec3 right = o.transform().right();
    EXPECT_NEAR(right.x, c.right.x, kTol);
    EXPECT_NEAR(right.y, c.right.y, kTol);
    EXPECT_NEAR(right.z, 0.0f, kTol);

    // And back: an object turned by code gives the same body angle (up to whole turns).
    GameObject& other = Object("other", {3.0f, 0.0f});
    // Turned before the body is added, so the body has to take its starting angle from the
    // Transform.
    other.transform().SetRotation(AngleAxis(c.degrees, {0, 0, 1}));
    Rigidbody2D& rb2 = Body(other, RigidbodyType2D::Kinematic);
    // A rotation in the Transform cannot tell 450 from 90, so whole turns are taken out first: 90
    // - 450 = -360 leaves a remainder of 0.
    EXPECT_NEAR(std::remainder(rb2.rotation() - c.degrees, 360.0f), 0.0f, kTol);
}

TEST_F(Physics2DTest, MoveRotationTurnsTowardPositiveAnglesCounterClockwise) {
    GameObject& o = Object("o", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(o, RigidbodyType2D::Kinematic);
    rb.MoveRotation(90.0f);
    EXPECT_FLOAT_EQ(rb.rotation(), 0.0f) << "nothing moves before the step";
    Step();
    EXPECT_NEAR(rb.rotation(), 90.0f, kTol);
    EXPECT_NEAR(o.transform().right().y, 1.0f, kTol) << "+X turned onto +Y";
    rb.MoveRotation(45.0f);
    Step();
    EXPECT_NEAR(o.transform().right().x, 0.70710678f, kTol);
    EXPECT_NEAR(o.transform().right().y, 0.70710678f, kTol);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleConvention,
                         ::testing::Values(AngleCase{0.0f, {1.0f, 0.0f}}, AngleCase{90.0f, {0.0f, 1.0f}},
                                           AngleCase{-90.0f, {0.0f, -1.0f}},
                                           AngleCase{45.0f, {0.70710678f, 0.70710678f}},
                                           AngleCase{180.0f, {-1.0f, 0.0f}},
                                           AngleCase{450.0f, {0.0f, 1.0f}}));

TEST_F(Physics2DTest, PositiveAngularVelocityTurnsCounterClockwiseAndTheAngleKeepsCounting) {
    GameObject& o = Object("o", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(o, RigidbodyType2D::Kinematic);
    rb.SetAngularVelocity(90.0f);  // degrees per second
    Step(50);                      // one second
    EXPECT_NEAR(rb.rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(o.transform().right().y, 1.0f, 1e-3f);
    Step(200);
    EXPECT_NEAR(rb.rotation(), 450.0f, 0.05f) << "no wrap, as the physics engine counts";

    // A MoveRotation from there goes the literal way, not by a whole extra turn.
    rb.SetAngularVelocity(0.0f);
    // From 450 the target is 460. Were it reduced to 100, the body would have to turn back by 350
    // degrees and would not read 460 after the step.
    rb.MoveRotation(rb.rotation() + 10.0f);
    Step();
    EXPECT_NEAR(rb.rotation(), 460.0f, 0.05f);
}

TEST_F(Physics2DTest, MovePositionTravelsDuringTheStepAndPushesWhatIsInTheWay) {
    Floor();
    GameObject& pusher = Object("pusher", {0.0f, 0.5f});
    Rigidbody2D& rb = Body(pusher, RigidbodyType2D::Kinematic);
    Box(pusher, {1.0f, 1.0f});
    GameObject& crate = Object("crate", {1.0f, 0.25f});
    Body(crate);
    Box(crate, {0.5f, 0.5f});
    Step(10);
    // The pusher's right face starts at 0.5 and the crate's left face at 0.75, so at 0.04 a step
    // they meet in the seventh step. From there on the crate has to be pushed.
    for (int i = 1; i <= 50; ++i) {
        rb.MovePosition({0.04f * float(i), 0.5f});
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, kTol);
    EXPECT_GT(crate.transform().position().x, 2.0f + 0.5f + 0.25f - 0.05f) << "shoved ahead, not overlapped";
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.0f) << "the move's velocity lasts one step";
}

TEST_F(Physics2DTest, TransformMovedByCodeTeleportsTheBodyAndStepsWriteBack) {
    GameObject& o = Object("o", {0.0f, 5.0f});
    o.transform().SetPosition({0.0f, 5.0f, 3.0f});
    Rigidbody2D& rb = Body(o);
    Circle(o, 0.5f);
    Step(10);
    const float fallen = o.transform().position().y;
    EXPECT_LT(fallen, 5.0f) << "the step wrote the body's fall back";
    EXPECT_FLOAT_EQ(o.transform().position().z, 3.0f) << "depth is the object's own";
    // Read before the teleport, so that the checks below can tell a kept velocity from one reset
    // to zero.
    const Vec2 v = rb.velocity();

    o.transform().SetPosition({-4.0f, 10.0f, 3.0f});
    o.transform().SetRotation(AngleAxis(30.0f, {0, 0, 1}));
    Step();
    EXPECT_NEAR(rb.position().x, -4.0f, 1e-3f);
    // Gravity changes the velocity first and the new velocity moves the body. Ten steps of fall
    // give v.y = -1.962, so this step gives -2.158 and y = 10 - 0.043 = 9.957.
    EXPECT_NEAR(rb.position().y, 10.0f + (v.y - 9.81f * kStep) * kStep, 1e-3f)
        << "moved, then one step of fall";
    EXPECT_NEAR(rb.rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, v.y - 9.81f * kStep, 1e-3f) << "a teleport keeps the velocity";
}

TEST_F(Physics2DTest, ChildOfAMovingParentFollowsItsParent) {
    // A body under a parent moved by code goes with the parent (the level being placed).
    GameObject& level = Object("level", {0.0f, 0.0f});
    GameObject& o = Object("o", {1.0f, 1.0f}, &level.transform());
    Rigidbody2D& rb = Body(o, RigidbodyType2D::Kinematic);
    // The parent has no body and the child's local x stays 1; only its world x changes, to 10 + 1
    // = 11, and the body has to follow that.
    level.transform().SetPosition({10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(rb.position().x, 11.0f, kTol);
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, kTol);
}

TEST_F(Physics2DTest, BodiesUnderAMovingBodyKeepTheirOwnPlacement) {
    // A falling body created (and registered) before the kinematic parent it sits under: the
    // parent's write must not drag it along, whatever order they were made in.
    GameObject& board = Object("board", {0.0f, 0.0f});
    GameObject& crate = Object("crate", {3.0f, 5.0f}, &board.transform());
    Rigidbody2D& crateBody = Body(crate);
    Rigidbody2D& boardBody = Body(board, RigidbodyType2D::Kinematic);
    boardBody.SetVelocity({1.0f, 0.0f});
    Step(50);
    EXPECT_NEAR(board.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().x, 3.0f, 1e-3f) << "a dynamic body goes its own way";
    EXPECT_NEAR(crateBody.position().x, 3.0f, 1e-3f);
    // A close bound: 50 steps with the velocity updated first fall 9.81 * 0.0004 * 1275 = 5.003,
    // just past the 5 units down to zero.
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

TEST_F(Physics2DTest, ForcesLastTheStepAndImpulsesActAtOnce) {
    world().SetGravity({0.0f, 0.0f});
    GameObject& o = Object("o", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(o, RigidbodyType2D::Dynamic, 2.0f);
    rb.SetAngularDrag(0.0f);
    Circle(o, 0.5f);
    EXPECT_FLOAT_EQ(rb.mass(), 2.0f);
    EXPECT_NEAR(rb.body()->GetMass(), 2.0f, 1e-5f) << "the mass is the body's, whatever the collider's size";

    rb.AddForce({10.0f, 0.0f});
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.0f);
    Step();
    EXPECT_NEAR(rb.velocity().x, 10.0f / 2.0f * kStep, 1e-5f);
    Step();
    EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5f) << "a force acts for one step only";

    // No step comes before the check: the impulse adds 4 / 2 = 2 to the velocity at once.
    rb.AddForce({0.0f, 4.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);

    rb.AddTorque(1.0f, ForceMode2D::Impulse);
    const float inertia = 0.5f * 2.0f * 0.25f;  // a disc of radius 0.5
    EXPECT_NEAR(rb.inertia(), inertia, 1e-5f);
    // The inertia is 0.25, so an impulse of 1 gives 4 radians per second, about 229.2 degrees per
    // second.
    EXPECT_NEAR(rb.angularVelocity(), 1.0f / inertia * kRad2Deg, 1e-3f) << "counter-clockwise, in degrees";
}

TEST_F(Physics2DTest, InstantiatedTemplateGetsItsOwnBodyWhereTheCopyIs) {
    Scene library;
    library.SetDormant(true);
    scene.MakeActive();
    GameObject& tpl = library.CreateGameObject("thorn");
    tpl.transform().SetPosition({5.0f, 5.0f, 0.0f});
    Rigidbody2D& tplBody = tpl.AddComponent<Rigidbody2D>();
    tplBody.SetBodyType(RigidbodyType2D::Kinematic);
    tpl.AddComponent<BoxCollider2D>().SetSize({2.0f, 2.0f});
    EXPECT_EQ(tplBody.body(), nullptr) << "templates never simulate";

    GameObject& holder = Object("holder", {-3.0f, 0.0f});
    // The copy keeps the template's local position under its new parent: (5, 5) below (-3, 0) is
    // (2, 5) in the world.
    GameObject& copy = scene.Instantiate(tpl, &holder.transform());
    auto* rb = copy.GetComponent<Rigidbody2D>();
    ASSERT_NE(rb->body(), nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_NEAR(rb->position().x, 2.0f, kTol);
    // The copy's box reaches 1 from (2, 5) on each side, so (2.9, 5.9) is just inside. The query
    // at (5, 5) must find nothing, as the template itself has no shape in this world.
    EXPECT_EQ(world().OverlapPoint({2.9f, 5.9f}), copy.GetComponent<BoxCollider2D>());
    EXPECT_EQ(world().OverlapPoint({5.0f, 5.0f}), nullptr);
}

TEST_F(Physics2DTest, DestroyingTheBodyHandsItsCollidersToTheNextBodyUp) {
    GameObject& board = Object("board", {0.0f, 0.0f});
    Rigidbody2D& boardBody = Body(board, RigidbodyType2D::Kinematic);
    GameObject& piece = Object("piece", {1.0f, 0.0f}, &board.transform());
    Rigidbody2D& pieceBody = Body(piece, RigidbodyType2D::Kinematic);
    BoxCollider2D& box = Box(piece, {0.5f, 0.5f});
    EXPECT_EQ(box.attachedRigidbody(), &pieceBody);

    scene.DestroyImmediate(pieceBody);
    Step();
    EXPECT_EQ(box.attachedRigidbody(), &boardBody);
    // A quarter turn takes the piece from (1, 0) to (0, 1), so a hit there shows that its shape
    // moved with the board.
    boardBody.MoveRotation(90.0f);
    Step();
    EXPECT_EQ(world().OverlapPoint({0.0f, 1.0f}), &box) << "rides on the board now";

    scene.DestroyImmediate(boardBody);
    Step();
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "a static body of its own";
    EXPECT_EQ(world().OverlapPoint({0.0f, 1.0f}), &box);
}

}  // namespace
}  // namespace engine::testing
