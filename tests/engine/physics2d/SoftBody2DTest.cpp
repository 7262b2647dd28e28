// SoftBody2D: a jelly blob that lives in the scene's 2D world, reports its touches like a rigid
// body does and shows its outline for drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Physics2DFixture.h"
#include "engine/physics2d/SoftBody2D.h"

namespace engine::testing {
namespace {

// Runs soft bodies through the same world, Step and touch log as the rigid ones. A touch found
// while stepping reaches the ContactLog on each of the two objects, which adds a line "listener <-
// other" to the shared log and keeps the Collision2D it was given. After a step the blob's centre
// stands in the Transform, and a Transform moved by code takes the blob along in the next step.
// Jelly builds the objects for this, with a mass of 0.7 and a depth of 1.
GameObject& Jelly(Physics2DTest&, Scene& scene, const std::string& name, Vec2 at, float radius = 0.6f) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition({at.x, at.y, 1.0f});
    SoftBody2D& s = o.AddComponent<SoftBody2D>();
    s.SetRadius(radius);
    s.SetMass(0.7f);
    return o;
}

// The intended use: a jelly dropped on a thorn-like collider reports the touch to both.
TEST_F(Physics2DTest, DroppedJellyReportsTheTouchToItselfAndTheCollider) {
    GameObject& thorn = Object("thorn", {0.0f, -0.5f});
    Box(thorn, {2.0f, 1.0f});
    ContactLog& thornLog = thorn.AddComponent<ContactLog>(&log);
    GameObject& jelly = Jelly(*this, scene, "jelly", {0.0f, 1.5f});
    ContactLog& jellyLog = jelly.AddComponent<ContactLog>(&log);
    SoftBody2D& soft = *jelly.GetComponent<SoftBody2D>();

    int stepsToTouch = 0;
    while (log.empty() && stepsToTouch < 100) {
        Step();
        ++stepsToTouch;
    }
    ASSERT_EQ(log, (std::vector<std::string>{"thorn <- jelly", "jelly <- thorn"}));
    EXPECT_GT(stepsToTouch, 10) << "it fell first (0.9 m takes about 0.43 s)";
    // 0.43 s at 0.02 s a step is about 22 steps, well between the two bounds.
    EXPECT_LT(stepsToTouch, 30);

    const Collision2D& onThorn = thornLog.heard[0];
    EXPECT_EQ(onThorn.gameObject.Get(), &jelly);
    // A soft body has no collider, so the thorn is told of the jelly through softBody and its
    // collider field stays null.
    EXPECT_EQ(onThorn.softBody.Get(), &soft);
    EXPECT_EQ(onThorn.collider.Get(), nullptr);
    EXPECT_EQ(onThorn.ownCollider.Get(), thorn.GetComponent<BoxCollider2D>());
    const Collision2D& onJelly = jellyLog.heard[0];
    EXPECT_EQ(onJelly.gameObject.Get(), &thorn);
    EXPECT_EQ(onJelly.collider.Get(), thorn.GetComponent<BoxCollider2D>());
    EXPECT_EQ(onJelly.ownSoftBody.Get(), &soft);
    ASSERT_EQ(onJelly.contactCount, 1);
    // The normal points from the other party to the listener, so the jelly, lying on top, gets +y.
    EXPECT_NEAR(onJelly.contacts[0].normal.y, 1.0f, 0.2f) << "the thorn pushes the jelly up";
    // After 0.43 s of fall the jelly comes down at about 4.2 while the thorn stands still.
    EXPECT_LT(onJelly.relativeVelocity.y, -2.0f);

    Step(100);  // a jelly hops a little before it settles: each hop is a new touch
    const std::size_t settled = log.size();
    // Each touch adds two lines, one per listener, so six lines allow the landing and two hops.
    EXPECT_LE(settled, 6u);
    Step(100);
    EXPECT_EQ(log.size(), settled) << "resting on it is one touch";
    const Vec3 p = jelly.transform().position();
    EXPECT_NEAR(p.y, 0.6f, 0.15f) << "the centre is written to the Transform";
    EXPECT_FLOAT_EQ(p.z, 1.0f);
    EXPECT_NEAR(soft.area(), soft.restArea(), 0.05f * soft.restArea());
}

TEST_F(Physics2DTest, ATurningBoardCarriesTheJellyOnIt) {
    GameObject& board = Object("board", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(board, RigidbodyType2D::Kinematic);
    Box(board, {8.0f, 0.5f});
    GameObject& jelly = Jelly(*this, scene, "jelly", {2.0f, 0.9f});
    Step(60);
    const Vec3 rest = jelly.transform().position();
    // The board's top at 0.25 plus the radius 0.6 gives 0.85. The place is measured, since a soft
    // blob may sag a little, and compared again after the turn.
    ASSERT_NEAR(rest.y, 0.85f, 0.1f);
    for (int i = 0; i < 40; ++i) {
        rb.MoveRotation(rb.rotation() + 0.5f);  // the soft world steps the board in sub-steps
        Step();
    }
    EXPECT_NEAR(rb.rotation(), 20.0f, 1e-4f);
    const Vec3 onBoard = glm::inverse(board.transform().rotation()) * jelly.transform().position();
    EXPECT_NEAR(onBoard.y, rest.y, 0.1f) << "still on the board's top face";
    EXPECT_NEAR(onBoard.x, rest.x, 0.3f) << "carried round, not left behind";
}

TEST_F(Physics2DTest, TwoJelliesReportEachOther) {
    Floor();
    GameObject& low = Jelly(*this, scene, "low", {0.0f, 0.65f});
    low.AddComponent<ContactLog>(&log);
    GameObject& high = Jelly(*this, scene, "high", {0.1f, 2.2f});
    high.AddComponent<ContactLog>(&log);
    Step(150);
    EXPECT_NE(std::find(log.begin(), log.end(), "low <- high"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "high <- low"),
              std::count(log.begin(), log.end(), "low <- high"))
        << "both hear every touch";
    const std::size_t settled = log.size();
    Step(100);
    EXPECT_EQ(log.size(), settled) << "stacked at rest: no new touches";
}

TEST_F(Physics2DTest, OutlineRingsTheCentreInWorldSpace) {
    GameObject& jelly = Jelly(*this, scene, "jelly", {5.0f, 5.0f}, 1.0f);
    SoftBody2D& soft = *jelly.GetComponent<SoftBody2D>();
    // Without gravity the blob neither falls nor flattens, so each outline point stays about 1.0
    // from (5, 5).
    soft.SetGravityScale(0.0f);
    soft.SetPointCount(12);
    Step();
    ASSERT_EQ(soft.outline().size(), 12u);
    for (Vec2 p : soft.outline()) EXPECT_NEAR(glm::distance(p, Vec2{5.0f, 5.0f}), 1.0f, 0.02f);
    EXPECT_EQ(soft.restOutline().size(), 12u);

    // Moved by code: the blob goes along; disabled: it is gone.
    jelly.transform().SetPosition({-5.0f, 5.0f, 1.0f});
    Step();
    EXPECT_NEAR(soft.center().x, -5.0f, 0.01f);
    // No Step follows: the blob has to be gone from the soft world at once.
    soft.SetEnabled(false);
    EXPECT_FALSE(soft.HasBlob());
    EXPECT_TRUE(soft.outline().empty());
    EXPECT_EQ(world().softWorld().BlobCount(), 0);
}

TEST_F(Physics2DTest, AJellyDestroyedByAHandlerHearsNoMore) {
    GameObject& floor = Floor();
    ContactLog& floorLog = floor.AddComponent<ContactLog>(&log);
    GameObject& jelly = Jelly(*this, scene, "jelly", {0.0f, 1.0f});
    jelly.AddComponent<ContactLog>(&log);
    // The floor is told first, so its handler destroys the jelly before the jelly's own report is
    // due; that report must then be dropped.
    floorLog.onEnter = [](ContactLog& self, const Collision2D& c) {
        self.scene().DestroyImmediate(*c.gameObject);
    };
    // The jelly falls 0.4 in about 0.29 s, or 15 steps; the remaining steps would bring out any
    // late report.
    Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"floor <- jelly"}));
    EXPECT_EQ(world().softWorld().BlobCount(), 0);
}

}  // namespace
}  // namespace engine::testing
