// Colliders take their object's placement and scale, ride on the nearest body up the hierarchy,
// and follow code that moves them.
#include <gtest/gtest.h>

#include "Physics2DFixture.h"
#include "engine/math/Rotation.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace engine::testing {
namespace {

// Points just inside and just outside each shape, after offset and scale.
TEST_F(Physics2DTest, ShapesTakeOffsetAndScale) {
    GameObject& o = Object("o", {10.0f, 0.0f});
    o.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    BoxCollider2D& box = Box(o, {1.0f, 1.0f});
    box.SetOffset({1.0f, 0.0f});  // in the object's space: 2 world units right
    // The centre is at 10 + 1 * 2 = 12 and the half extents are 1 and 1.5, so the right edge is x
    // = 13 and the top y = 1.5. The probes sit 0.05 to either side of those edges.
    EXPECT_TRUE(box.OverlapPoint({12.95f, 1.45f}));
    EXPECT_FALSE(box.OverlapPoint({13.05f, 0.0f}));
    EXPECT_FALSE(box.OverlapPoint({12.0f, 1.55f}));

    GameObject& c = Object("c", {-10.0f, 0.0f});
    c.transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    CircleCollider2D& circle = Circle(c, 0.5f);
    // The radius is 0.5 * max(1, 3) = 1.5, which puts the right edge at -8.5. Using the x scale
    // alone would end the circle at -9.5 and fail here.
    EXPECT_TRUE(circle.OverlapPoint({-8.55f, 0.0f})) << "a circle takes the larger scale";
    EXPECT_FALSE(circle.OverlapPoint({-8.45f, 0.0f}));
}

TEST_F(Physics2DTest, TurnedObjectsTurnTheirShapes) {
    GameObject& o = Object("o", {0.0f, 0.0f});
    o.transform().SetRotation(AngleAxis(90.0f, {0, 0, 1}));
    BoxCollider2D& box = Box(o, {4.0f, 0.2f});  // long along its own x, which now points up
    // Half the length, 2, now runs along y and only 0.1 of thickness is left along x, so the same
    // distance of 1.9 is inside one way and outside the other.
    EXPECT_TRUE(box.OverlapPoint({0.0f, 1.9f}));
    EXPECT_FALSE(box.OverlapPoint({1.9f, 0.0f}));
}

TEST_F(Physics2DTest, ConcavePolygonsKeepTheirNotch) {
    GameObject& o = Object("o", {0.0f, 0.0f});
    PolygonCollider2D& l = o.AddComponent<PolygonCollider2D>();
    // An L: the square (0..2, 0..2) without its upper right quarter, wound clockwise.
    l.SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    Step();
    EXPECT_TRUE(l.OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(l.OverlapPoint({1.5f, 0.5f}));
    EXPECT_TRUE(l.OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(l.OverlapPoint({1.5f, 1.5f})) << "the notch is empty";

    // Many corners (a 20-gon) are cut into Box2D-sized pieces that cover it all.
    std::vector<Vec2> ring;
    // Twenty corners at radius 3, one every 0.1π or 18 degrees. The flat sides come no closer to
    // the centre than 3 * cos(9°), about 2.96, so the probes at distance 2.9 below are still
    // inside.
    for (int i = 0; i < 20; ++i)
        ring.push_back(3.0f * Vec2{std::cos(0.1f * kPi * float(i)), std::sin(0.1f * kPi * float(i))});
    GameObject& disc = Object("disc", {20.0f, 0.0f});
    PolygonCollider2D& poly = disc.AddComponent<PolygonCollider2D>();
    poly.SetPoints(ring);
    Step();
    // A 20-gon holds 18 triangles and a convex piece of at most eight corners, Box2D's usual
    // limit, holds six, so no cut can do with fewer than three pieces.
    EXPECT_GE(poly.fixtures().size(), 3u);
    for (Vec2 p :
         {Vec2{2.9f, 0.0f}, Vec2{-2.8f, 0.5f}, Vec2{0.0f, -2.9f}, Vec2{0.0f, 0.0f}, Vec2{1.5f, 2.0f}})
        EXPECT_TRUE(poly.OverlapPoint(Vec2{20.0f, 0.0f} + p)) << p.x << "," << p.y;
}

TEST_F(Physics2DTest, DegenerateOutlinesMakeNoShapesAndNoTrouble) {
    GameObject& o = Object("o", {0.0f, 0.0f});
    PolygonCollider2D& flat = o.AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area. The box below has no width and the edge has no
    // length, so each collider type meets its own degenerate case on the same object.
    flat.SetPoints({{0, 0}, {1, 0}, {2, 0}});
    BoxCollider2D& empty = Box(o, {0.0f, 1.0f});
    EdgeCollider2D& dot = o.AddComponent<EdgeCollider2D>();
    dot.SetPoints({{1, 1}, {1, 1}});
    Step();
    EXPECT_TRUE(flat.fixtures().empty());
    EXPECT_TRUE(empty.fixtures().empty());
    EXPECT_TRUE(dot.fixtures().empty());
}

TEST_F(Physics2DTest, CollidersOnChildrenRideOnTheNearestBodyAbove) {
    GameObject& board = Object("board", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(board, RigidbodyType2D::Kinematic);
    // The wall has no body of its own, so its collider must look up the hierarchy and find the
    // board's.
    GameObject& wall = Object("wall", {3.0f, 0.0f}, &board.transform());
    BoxCollider2D& box = Box(wall, {0.5f, 2.0f});
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    // The turn is carried out by the next step. It swings the wall's centre from (3, 0) to (0, 3),
    // and the child's Transform has to follow along with the shape.
    rb.MoveRotation(90.0f);
    Step();
    EXPECT_TRUE(box.OverlapPoint({0.0f, 3.0f})) << "turned with the board about its centre";
    EXPECT_NEAR(wall.transform().position().y, 3.0f, 1e-4f);

    // Code moving the child relative to the board rebuilds the shape there.
    wall.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    Step();
    // The board is still turned, so the child's local x points up and local (5, 0) is world (0,
    // 5). The probe at the old place makes sure the earlier shape is gone.
    EXPECT_TRUE(box.OverlapPoint({0.0f, 5.0f}));
    EXPECT_FALSE(box.OverlapPoint({0.0f, 3.0f}));
}

TEST_F(Physics2DTest, ABodyAddedLaterCollectsTheCollidersBelowIt) {
    GameObject& o = Object("o", {0.0f, 2.0f});
    CircleCollider2D& c = Circle(o, 0.5f);
    // With no body on the object or above it, the collider stands on its own. Adding one
    // afterwards must take the existing collider over without the collider being touched again.
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    Rigidbody2D& rb = Body(o);
    Step(10);
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    EXPECT_LT(o.transform().position().y, 2.0f);
    EXPECT_TRUE(c.OverlapPoint({0.0f, o.transform().position().y})) << "the shape fell with the body";
}

TEST_F(Physics2DTest, StaticCollidersFollowTheirObject) {
    GameObject& o = Object("o", {0.0f, 0.0f});
    BoxCollider2D& box = Box(o, {1.0f, 1.0f});
    o.transform().SetPosition({4.0f, 4.0f, 0.0f});
    // No step runs between the move and the query, so pending Transform changes must reach the
    // physics world by the time a query answers.
    EXPECT_EQ(world().OverlapPoint({4.0f, 4.0f}), &box) << "queries see it moved";
    o.transform().SetLocalScale({4.0f, 4.0f, 1.0f});
    // Scaled by 4, the half width is 2 and the right edge x = 6. The unscaled box would have ended
    // at 4.5.
    EXPECT_EQ(world().OverlapPoint({5.9f, 4.0f}), &box) << "and rescaled";
}

TEST_F(Physics2DTest, DisablingAColliderTakesItOutOfTheWorld) {
    GameObject& floor = Floor();
    GameObject& ball = Ball("ball", {0.0f, 0.5f});
    Step(30);
    // Resting height is the ball's radius above the floor's top at y = 0. This is an ASSERT
    // because the fall checked below means nothing unless the floor held the ball first.
    ASSERT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    // Only the floor's collider changes and nothing nudges the ball, so a body already at rest
    // must notice that its support has gone.
    floor.GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step(30);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    ball.SetActive(false);
    // Read after the ball is switched off and before further steps, so any movement in those steps
    // shows as a difference.
    const float y = ball.transform().position().y;
    Step(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y) << "an inactive body is not simulated";
}

}  // namespace
}  // namespace engine::testing
