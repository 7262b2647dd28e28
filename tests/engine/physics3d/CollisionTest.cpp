// Collision-begin reports in 3D: read from Bullet's contacts after the step, handed to both
// parties once per touch, in creation order; handlers may destroy things. Ignored pairs pass
// through each other.
#include <gtest/gtest.h>

#include "Physics3DFixture.h"
#include "engine/physics3d/Physics3D.h"

namespace engine::testing {
namespace {

// The intended use: a ball lands on the floor; both hear it after the step, each naming the other.
TEST_F(Physics3DTest, BothPartiesHearTheTouchOnceAfterTheStep) {
    // The floor is created before the ball, which is what puts "floor <- ball" first in the
    // expected log.
    GameObject& floor = Floor();
    HitLog& floorLog = floor.AddComponent<HitLog>(&log);
    GameObject& ball = Ball("ball", {0.0f, 1.0f, 0.0f});
    HitLog& ballLog = ball.AddComponent<HitLog>(&log);
    // Starts far above the 0.3 limit checked below, so that check also fails if the handler does
    // not run.
    float heightInHandler = 10.0f;
    ballLog.onEnter = [&](HitLog&, const Collision&) { heightInHandler = ball.transform().position().y; };
    // 150 steps of 0.02 s make 3 s: the ball lands and then lies on the floor, so a touch reported
    // again on later steps would add log lines.
    Step(150);
    ASSERT_EQ(log, (std::vector<std::string>{"floor <- ball", "ball <- floor"}))
        << "once each, oldest party first";
    EXPECT_LT(heightInHandler, 0.3f) << "the Transform already shows where the step left the ball";

    const Collision& onBall = ballLog.heard[0];
    EXPECT_EQ(onBall.gameObject.Get(), &floor);
    EXPECT_EQ(onBall.collider.Get(), floor.GetComponent<BoxCollider>());
    // The floor has a collider but no Rigidbody, so the ball is told of no body on the other side;
    // ownRigidbody is the listener's own.
    EXPECT_EQ(onBall.rigidbody.Get(), nullptr);
    EXPECT_EQ(onBall.ownRigidbody.Get(), ball.GetComponent<Rigidbody>());
    ASSERT_GE(onBall.contactCount, 1);
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f) << "from the other party toward the one told";
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);
    // The velocity is the listener's relative to the other party: negative for the falling ball,
    // positive when the floor is told. It is the speed of the impact, not the near-zero speed once
    // the ball rests.
    EXPECT_LT(onBall.relativeVelocity.y, -3.0f);
    const Collision& onFloor = floorLog.heard[0];
    EXPECT_EQ(onFloor.rigidbody.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_GT(onFloor.relativeVelocity.y, 3.0f);
}

// The balls are created as c, b, a from right to left, so sorting by name or by x would give
// another order. Each drops the same 0.25, from 0.5 to its radius, so the touches fall together
// and have to be ordered.
TEST_F(Physics3DTest, ReportsComeInCreationOrderAndHandlersMayDestroy) {
    GameObject& floor = Floor();
    HitLog& floorLog = floor.AddComponent<HitLog>(&log);
    for (const char* name : {"c", "b", "a"}) {
        const float x = name[0] == 'c' ? 2.0f : name[0] == 'b' ? 0.0f : -2.0f;
        Ball(name, {x, 0.5f, 0.0f}).AddComponent<HitLog>(&log);
    }
    // The floor is the oldest party, so it hears of each touch before the ball does. HitLog writes
    // its line before it calls onEnter, so "floor <- b" is logged although b is destroyed in that
    // very call.
    floorLog.onEnter = [](HitLog& self, const Collision& c) {
        if (c.gameObject->name() == "b") self.scene().DestroyImmediate(*c.gameObject);
    };
    Step(40);
    // Just "b <- floor" is missing; the reports for a, which come after the destruction, must
    // still arrive.
    EXPECT_EQ(
        log, (std::vector<std::string>{"floor <- c", "c <- floor", "floor <- b", "floor <- a", "a <- floor"}))
        << "b, destroyed by the floor's handler, hears nothing";
    EXPECT_EQ(scene.Find("b"), nullptr);
}

// The wheel has a collider but no Rigidbody of its own, so its sphere is part of the cart's body.
// One touch then gives three reports: to the floor, to the wheel's object and to the cart that
// owns the body.
TEST_F(Physics3DTest, ABodyHearsAboutTheCollidersOnItsChildren) {
    Floor().AddComponent<HitLog>(&log);
    GameObject& cart = Object("cart", {0.0f, 1.0f, 0.0f});
    Body(cart);
    cart.AddComponent<HitLog>(&log);
    // The position is in world space despite the parent, so the wheel's centre is 0.2 below the
    // cart's. With radius 0.3 the cart comes to rest at 0.3 + 0.2 = 0.5.
    GameObject& wheel = Object("wheel", {0.0f, 0.8f, 0.0f}, &cart.transform());
    Sphere(wheel, 0.3f);
    wheel.AddComponent<HitLog>(&log);
    Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"floor <- wheel", "wheel <- floor", "cart <- floor"}));
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f) << "resting on its wheel";
}

TEST_F(Physics3DTest, IgnoredPairsPassThroughEachOther) {
    GameObject& floor = Floor();
    BoxCollider& floorBox = *floor.GetComponent<BoxCollider>();
    floor.AddComponent<HitLog>(&log);
    GameObject& ghost = Ball("ghost", {-1.0f, 1.0f, 0.0f});
    GameObject& solid = Ball("solid", {1.0f, 1.0f, 0.0f});
    Physics3D::IgnoreCollision(*ghost.GetComponent<SphereCollider>(), floorBox);
    // Asked with the two colliders swapped: the pair has no order.
    EXPECT_TRUE(Physics3D::GetIgnoreCollision(floorBox, *ghost.GetComponent<SphereCollider>()));
    Step(60);
    EXPECT_LT(ghost.transform().position().y, -2.0f) << "fell through";
    EXPECT_NEAR(solid.transform().position().y, 0.25f, 0.02f);
    // The ghost left no line, so an ignored pair is not reported either.
    EXPECT_EQ(log, (std::vector<std::string>{"floor <- solid"}));

    // Ignoring a pair already touching lets go at once; taking it back makes them collide again.
    Physics3D::IgnoreCollision(*solid.GetComponent<SphereCollider>(), floorBox);
    // While the pair collided the floor held the centre at 0.25; a centre below 0 after 0.4 s
    // shows that the existing contact was dropped.
    Step(20);
    EXPECT_LT(solid.transform().position().y, 0.0f);
    Physics3D::IgnoreCollision(*solid.GetComponent<SphereCollider>(), floorBox, false);
    // The ball has sunk below the top face by now, so it is lifted clear and its falling speed is
    // cleared, making the next 60 steps a fresh drop.
    solid.transform().SetPosition({1.0f, 1.0f, 0.0f});
    solid.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
    Step(60);
    EXPECT_NEAR(solid.transform().position().y, 0.25f, 0.02f);
}

TEST_F(Physics3DTest, IgnoringOneColliderOfABodyKeepsItsOthers) {
    GameObject& floor = Floor();
    // A body with a low foot and, 1 higher, a wide shelf: with the foot ignored it drops onto the shelf.
    GameObject& body = Object("body", {0.0f, 2.0f, 0.0f});
    Body(body);
    GameObject& foot = Object("foot", {0.0f, 1.0f, 0.0f}, &body.transform());
    BoxCollider& footBox = Box(foot, {0.5f, 0.5f, 0.5f});
    GameObject& shelf = Object("shelf", {0.0f, 2.0f, 0.0f}, &body.transform());
    Box(shelf, {3.0f, 0.5f, 3.0f});
    // Names the foot's collider alone. If the whole body were ignored, the shelf would fall
    // through too.
    world().IgnoreCollision(footBox, *floor.GetComponent<BoxCollider>());
    Step(100);
    // The shelf is 0.5 thick, so it rests with its centre at 0.25 and the foot, 1 lower, at -0.75.
    // Were the foot still colliding, it would stand at 0.25 and hold the shelf at 1.25.
    EXPECT_NEAR(shelf.transform().position().y, 0.25f, 0.03f) << "resting on the shelf";
    EXPECT_NEAR(foot.transform().position().y, -0.75f, 0.03f) << "the foot went into the floor";
}

TEST_F(Physics3DTest, IgnoringWorksBetweenBodiesAndBeforeTheCollidersWake) {
    Floor();
    // Placed at its resting height, one radius above the floor, directly under the ball that will
    // fall.
    GameObject& low = Ball("low", {0.0f, 0.25f, 0.0f});
    // Wired up while the tree is being built, before either collider is enabled.
    scene.BeginBuild();
    GameObject& high = Object("high", {0.0f, 1.5f, 0.0f});
    Body(high);
    SphereCollider& highBall = Sphere(high, 0.25f);
    // The build is still open here, so the ignored pair has to be remembered until EndBuild wakes
    // the new collider.
    world().IgnoreCollision(highBall, *low.GetComponent<SphereCollider>());
    scene.EndBuild(high);
    Step(80);
    EXPECT_NEAR(low.transform().position().y, 0.25f, 0.02f);
    // Both balls end in the same place. Had they collided, the upper one would have stopped on top
    // of the other at 0.25 + 0.25 + 0.25 = 0.75.
    EXPECT_NEAR(high.transform().position().y, 0.25f, 0.02f) << "fell through the other ball onto the floor";
}

TEST_F(Physics3DTest, TriggersAreCrossedAndReportThroughTheirEvent) {
    GameObject& zone = Object("zone", {0.0f, 0.0f, 0.0f});
    BoxCollider& zoneBox = Box(zone, {4.0f, 1.0f, 4.0f});
    // The zone spans y from -0.5 to 0.5 in the ball's path, and there is no floor. As a trigger it
    // must not hold the ball, which has to end below -1.
    zoneBox.SetIsTrigger(true);
    zone.AddComponent<HitLog>(&log);
    std::vector<std::string> entered;
    zoneBox.TriggerEnterEvent.Subscribe([&](const Collision& c) { entered.push_back(c.gameObject->name()); });
    GameObject& ball = Ball("ball", {0.0f, 2.0f, 0.0f});
    Step(60);
    EXPECT_EQ(entered, (std::vector<std::string>{"ball"}));
    EXPECT_TRUE(log.empty()) << "no OnCollisionEnter for a trigger";
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(Physics3DTest, StaticCollidersFollowTheirObject) {
    GameObject& wall = Object("wall", {0.0f, 0.0f, 0.0f});
    BoxCollider& box = Box(wall, {1.0f, 1.0f, 1.0f});
    // The wall has no Rigidbody and no step runs before the casts, so the move must reach the
    // collision world by the time of the query. The near face is then at 10 - 0.5 = 9.5.
    wall.transform().SetPosition({0.0f, 0.0f, 10.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast({0.0f, 0.0f, 0.0f}, kForward, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider.Get(), &box);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Four times the depth gives a half depth of 2 about the same centre, so the near face comes
    // forward to 10 - 2 = 8.
    wall.transform().SetLocalScale({1.0f, 1.0f, 4.0f});
    ASSERT_TRUE(Physics3D::Raycast({0.0f, 0.0f, 0.0f}, kForward, 100.0f, LayerMask::Everything(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f) << "and rescaled";
}

}  // namespace
}  // namespace engine::testing
