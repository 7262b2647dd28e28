// Collision-begin reports: found during the Box2D step, handed to both parties after it, once
// per touch, in creation order; handlers may destroy things.
#include <gtest/gtest.h>

#include "Physics2DFixture.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace engine::testing {
namespace {

// The intended use: a ball lands on the floor; both hear it after the step, each naming the other.
TEST_F(Physics2DTest, BothPartiesHearTheTouchAfterTheStepNamingEachOther) {
    // The floor is created first, which makes it the older party and puts its line first in the
    // log.
    GameObject& floor = Floor();
    GameObject& ball = Ball("ball", {0.0f, 1.0f});
    ContactLog& floorLog = floor.AddComponent<ContactLog>(&log);
    ContactLog& ballLog = ball.AddComponent<ContactLog>(&log);
    // Starts as true so that a handler that never ran would fail the check below.
    bool steppingInHandler = true;
    float heightInHandler = 0.0f;
    // The lambda refers to locals of this test, so the steps that can call it have to run inside
    // this body.
    ballLog.onEnter = [&](ContactLog&, const Collision2D&) {
        steppingInHandler = world().IsStepping();
        heightInHandler = ball.transform().position().y;
    };

    Step(100);
    ASSERT_EQ(log, (std::vector<std::string>{"floor <- ball", "ball <- floor"}))
        << "once each, oldest party first";
    EXPECT_FALSE(steppingInHandler) << "handlers run after the step, never inside it";
    EXPECT_LT(heightInHandler, 0.3f) << "the Transform already shows where the step left the ball";

    // Each log keeps its own copies of the reports, so they can be read here, long after the step
    // that made them.
    const Collision2D& onBall = ballLog.heard[0];
    EXPECT_EQ(onBall.gameObject.Get(), &floor);
    EXPECT_EQ(onBall.collider.Get(), floor.GetComponent<BoxCollider2D>());
    EXPECT_EQ(onBall.rigidbody.Get(), nullptr) << "the floor has no body of its own";
    EXPECT_EQ(onBall.ownRigidbody.Get(), ball.GetComponent<Rigidbody2D>());
    ASSERT_GE(onBall.contactCount, 1);
    // The normal and the relative velocity are seen from the party being told: the ball gets a
    // normal pointing up and a negative y velocity, and the floor gets both with the opposite
    // sign.
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f) << "from the other party toward the one told";
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);
    // The ball drops 0.75 before it touches. At 9.81 units/s² that ends near 3.8 units/s, so a
    // threshold of 3 asks for the speed before the impact, not the speed left after it.
    EXPECT_LT(onBall.relativeVelocity.y, -3.0f) << "the ball's velocity relative to the floor: falling";

    const Collision2D& onFloor = floorLog.heard[0];
    EXPECT_EQ(onFloor.gameObject.Get(), &ball);
    EXPECT_EQ(onFloor.rigidbody.Get(), ball.GetComponent<Rigidbody2D>());
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_GT(onFloor.relativeVelocity.y, 3.0f);
}

TEST_F(Physics2DTest, OneBeginPerTouchOfAConcavePieceMadeOfManyShapes) {
    // A U-shaped cup is cut into several convex pieces; a crate dropped into it touches three of
    // them and still begins one touch.
    GameObject& cup = Object("cup", {0.0f, 0.0f});
    cup.AddComponent<PolygonCollider2D>().SetPoints({{-2.0f, 0.0f},
                                                     {2.0f, 0.0f},
                                                     {2.0f, 2.0f},
                                                     {1.5f, 2.0f},
                                                     {1.5f, 0.5f},
                                                     {-1.5f, 0.5f},
                                                     {-1.5f, 2.0f},
                                                     {-2.0f, 2.0f}});
    // If the outline stayed in fewer pieces, the single report at the end would prove little about
    // merging, so the cut is checked first.
    ASSERT_GE(cup.GetComponent<PolygonCollider2D>()->fixtures().size(), 3u);
    cup.AddComponent<ContactLog>(&log);
    GameObject& crate = Object("crate", {0.0f, 3.0f});
    Body(crate);
    // The cup is 3 wide inside, from -1.5 to 1.5. A crate of 2.98 leaves 0.01 on each side, close
    // enough to meet both walls as well as the bottom.
    Box(crate, {2.98f, 0.5f});
    crate.AddComponent<ContactLog>(&log);
    Step(150);
    EXPECT_EQ(log, (std::vector<std::string>{"cup <- crate", "crate <- cup"}));
}

TEST_F(Physics2DTest, EachSeparateTouchBeginsAgain) {
    GameObject& floor = Floor();
    // Only the floor keeps a log here, so one line stands for one touch.
    floor.AddComponent<ContactLog>(&log);
    GameObject& ball = Ball("ball", {0.0f, 1.0f});
    ball.GetComponent<CircleCollider2D>()->SetBounciness(0.9f);
    // 40 steps are 0.8 s: enough for the first landing, but not for the high bounce to come back
    // down.
    Step(40);
    ASSERT_EQ(log.size(), 1u);
    Step(60);
    EXPECT_GE(log.size(), 2u) << "it bounced up and came down again";
    // Counted before the bounciness is removed. The ball may still be in the air then, so a few
    // more landings are allowed while it settles; after that the count must stand still.
    const std::size_t bounces = log.size();
    ball.GetComponent<CircleCollider2D>()->SetBounciness(0.0f);
    Step(200);
    EXPECT_LE(log.size(), bounces + 6u) << "settled: resting contact is no new touch";
    const std::size_t settled = log.size();
    Step(100);
    EXPECT_EQ(log.size(), settled);
}

TEST_F(Physics2DTest, ReshapingATouchingColliderIsNoNewTouch) {
    GameObject& floor = Floor();
    floor.AddComponent<ContactLog>(&log);
    // Half the crate's height is 0.25, so it starts with its bottom exactly on the floor and
    // touches without a fall.
    GameObject& crate = Object("crate", {0.0f, 0.25f});
    Body(crate);
    BoxCollider2D& box = Box(crate, {0.5f, 0.5f});
    Step(20);
    ASSERT_EQ(log.size(), 1u);
    // Only the width changes, so the crate's bottom stays where it was. The shape is replaced
    // under a lasting touch, and that must not count as a fresh one.
    box.SetSize({0.6f, 0.5f});  // remade at once, still resting on the floor
    Step(20);
    EXPECT_EQ(log.size(), 1u);
    crate.transform().SetPosition({0.0f, 3.0f, 0.0f});  // lifted off: the next landing is a new touch
    Step(60);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Physics2DTest, ReportsComeInCreationOrderOfTheParties) {
    GameObject& floor = Floor();
    floor.AddComponent<ContactLog>(&log);
    // Created right to left, all landing in the same step.
    for (const char* name : {"c", "b", "a"}) {
        // c goes right, b in the middle and a left, so creation order runs against both position
        // and name. Sorting by either of those would give another log.
        const float x = name[0] == 'c' ? 2.0f : name[0] == 'b' ? 0.0f : -2.0f;
        Ball(name, {x, 0.5f}).AddComponent<ContactLog>(&log);
    }
    Step(30);
    // Reports are grouped by touch. The floor is the older party in every pair, so the balls' own
    // creation order decides which pair comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"floor <- c", "c <- floor", "floor <- b", "b <- floor",
                                             "floor <- a", "a <- floor"}));
}

TEST_F(Physics2DTest, HandlersMayDestroyPartiesAndLaterReportsSkipThem) {
    GameObject& floor = Floor();
    ContactLog& floorLog = floor.AddComponent<ContactLog>(&log);
    // Created before the other ball and dropped from the same height, so both land in one step and
    // this one's report is delivered first.
    GameObject& doomed = Ball("doomed", {-1.0f, 0.5f});
    doomed.AddComponent<ContactLog>(&log);
    GameObject& later = Ball("later", {1.0f, 0.5f});
    later.AddComponent<ContactLog>(&log);
    // The floor hears the first ball first and removes it on the spot.
    floorLog.onEnter = [&](ContactLog& self, const Collision2D& c) {
        // Runs while reports of the same step are still waiting. The log line is written before
        // onEnter is called, so the doomed ball's name is recorded before the ball goes away.
        if (c.gameObject->name() == "doomed") self.scene().DestroyImmediate(*c.gameObject);
    };
    Step(30);
    // Two touches would make four lines. The one missing is "doomed <- floor", whose listener no
    // longer exists when its turn comes.
    EXPECT_EQ(log, (std::vector<std::string>{"floor <- doomed", "floor <- later", "later <- floor"}))
        << "the destroyed ball is skipped; everyone else still hears theirs";
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    Step(10);  // and the world goes on without it
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Physics2DTest, DestroyLaterStillDeliversTheRestOfTheStepsReports) {
    // Destroy waits for the end of the frame: until then the object still hears its reports.
    GameObject& left = Object("left", {-1.0f, -0.5f});
    // The two blocks end at x = -0.05 and start at 0.05, so they are separate parties with level
    // tops at y = 0. The plank, 3 wide, lands flat on both in the same step.
    Box(left, {1.9f, 1.0f});
    left.AddComponent<ContactLog>(&log);
    GameObject& right = Object("right", {1.0f, -0.5f});
    Box(right, {1.9f, 1.0f});
    right.AddComponent<ContactLog>(&log);
    GameObject& plank = Object("plank", {0.0f, 0.3f});
    Body(plank);
    Box(plank, {3.0f, 0.2f});
    ContactLog& plankLog = plank.AddComponent<ContactLog>(&log);
    // The handler runs for both of the plank's reports, so Destroy is called a second time on an
    // object already waiting to be removed.
    plankLog.onEnter = [](ContactLog& self, const Collision2D&) { self.scene().Destroy(self.gameObject()); };
    Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"left <- plank", "plank <- left", "right <- plank",
                                             "plank <- right"}));
    EXPECT_EQ(scene.Find("plank"), nullptr);
}

TEST_F(Physics2DTest, ABodyHearsAboutTheCollidersOnItsChildren) {
    Floor().AddComponent<ContactLog>(&log);
    GameObject& bomb = Object("bomb", {0.0f, 1.0f});
    Body(bomb);
    bomb.AddComponent<ContactLog>(&log);
    // The shell has a collider but no body, so it rides on the bomb's. One touch therefore has two
    // listeners on this side.
    GameObject& shell = Object("shell", {0.0f, 1.0f}, &bomb.transform());
    Circle(shell, 0.3f);
    shell.AddComponent<ContactLog>(&log);
    Step(60);
    // The bomb comes last although it is older than the shell: the collider's own object is told
    // before the object that carries the body.
    EXPECT_EQ(log, (std::vector<std::string>{"floor <- shell", "shell <- floor", "bomb <- floor"}))
        << "the floor is told of the collider's object, the body's object hears it too";
}

TEST_F(Physics2DTest, TriggersAreCrossedAndReportThroughTheirEvent) {
    GameObject& zone = Object("zone", {0.0f, 0.0f});
    BoxCollider2D& zoneBox = Box(zone, {4.0f, 1.0f});
    zoneBox.SetIsTrigger(true);
    zone.AddComponent<ContactLog>(&log);
    std::vector<std::string> entered;
    // The event hands over the other party, so the ball's name is expected, not the zone's. The
    // ball itself carries no log or handler.
    zoneBox.TriggerEnterEvent.Subscribe(
        [&](const Collision2D& c) { entered.push_back(c.gameObject->name()); });
    GameObject& ball = Ball("ball", {0.0f, 2.0f});
    Step(60);
    EXPECT_EQ(entered, (std::vector<std::string>{"ball"}));
    EXPECT_TRUE(log.empty()) << "no OnCollisionEnter2D for a trigger";
    // The zone reaches down to y = -0.5. Below -1 the ball has left it entirely, so nothing held
    // it up on the way.
    EXPECT_LT(ball.transform().position().y, -1.0f) << "fell through";
}

TEST_F(Physics2DTest, EdgeChainsHoldFromBothSides) {
    // A closed square loop of edges: a ball inside stays in, one dropped on top stays on top.
    GameObject& pen = Object("pen", {0.0f, 0.0f});
    pen.AddComponent<EdgeCollider2D>();
    EdgeCollider2D& edge = *pen.GetComponent<EdgeCollider2D>();
    edge.SetPoints({{-2.0f, -2.0f}, {2.0f, -2.0f}, {2.0f, 2.0f}, {-2.0f, 2.0f}});
    // Four points in an open chain make three sides: bottom, right and top. Closing it adds the
    // left side, from the last point back to the first.
    edge.SetClosed(true);
    pen.AddComponent<ContactLog>(&log);
    GameObject& inside = Ball("inside", {0.0f, 0.0f});
    GameObject& onTop = Ball("onTop", {0.0f, 3.0f});
    Step(100);
    // Each ball rests its radius from the line: -2 + 0.25 on the inner side of the bottom edge,
    // and 2 + 0.25 on the outer side of the top edge.
    EXPECT_NEAR(inside.transform().position().y, -1.75f, 0.05f);
    EXPECT_NEAR(onTop.transform().position().y, 2.25f, 0.05f);
    // onTop falls 0.75 and inside falls 1.75. They land in different steps, so time decides the
    // order even though inside was created first.
    EXPECT_EQ(log, (std::vector<std::string>{"pen <- onTop", "pen <- inside"}))
        << "the shorter fall lands first";
}

}  // namespace
}  // namespace engine::testing
