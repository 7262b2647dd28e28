// A Rigidbody moves by forces of four kinds, keeps its Transform in step, honours frozen axes and
// can be driven kinematically.
#include <gtest/gtest.h>

#include "Physics3DFixture.h"
#include "engine/math/Rotation.h"

namespace engine::testing {
namespace {

constexpr float kTol = 1e-4f;

// The force modes on a body of mass 2, pushed with (10, 0, 0) or turned with (0, 1, 0):
// what the velocity reads at once, and after one step.
struct ModeCase {
    ForceMode mode;
    float linearAtOnce, linearAfterStep;
    float angularAtOnce, angularAfterStep;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "force mode " << static_cast<int>(c.mode);
}

class ForceModes : public Physics3DTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    // Switches off gravity and angular drag so that the push under test is the only thing that
    // changes the velocities. Mass 2 and inertia 0.2 both differ from 1, so a mode that wrongly
    // divides by them, or fails to, gives a different number.
    Rigidbody& FloatingBall() {
        GameObject& o = Object("ball", {0.0f, 10.0f, 0.0f});
        Rigidbody& rb = Body(o, 2.0f);
        rb.SetUseGravity(false);
        rb.SetAngularDrag(0.0f);
        Sphere(o, 0.5f);  // inertia 0.4 · 2 · 0.5² = 0.2 about any axis
        return rb;
    }
};

TEST_P(ForceModes, VelocityChangesAsTheModeSays) {
    const ModeCase c = GetParam();
    Rigidbody& rb = FloatingBall();
    // The angular columns of the table rest on this inertia, so it is checked before anything is
    // pushed.
    EXPECT_NEAR(rb.inertiaTensor().y, 0.2f, kTol);

    rb.AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    rb.AddTorque({0.0f, 1.0f, 0.0f}, c.mode);
    // Read before any step: Impulse and VelocityChange must show already, while Force and
    // Acceleration wait for the step and still read 0.
    EXPECT_NEAR(rb.velocity().x, c.linearAtOnce, kTol);
    EXPECT_NEAR(rb.angularVelocity().y, c.angularAtOnce, kTol);
    Step();
    EXPECT_NEAR(rb.velocity().x, c.linearAfterStep, kTol);
    EXPECT_NEAR(rb.angularVelocity().y, c.angularAfterStep, kTol);
    EXPECT_NEAR(rb.velocity().y, 0.0f, kTol);
    // A second step without a new push. If the force were kept, the Force case would read 0.2 here
    // in place of 0.1.
    Step();
    EXPECT_NEAR(rb.velocity().x, c.linearAfterStep, kTol) << "nothing carries over to the next step";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(ModeCase{ForceMode::Force, 0.0f, 10.0f / 2.0f * kStep, 0.0f, 1.0f / 0.2f * kStep},
                      ModeCase{ForceMode::Acceleration, 0.0f, 10.0f * kStep, 0.0f, 1.0f * kStep},
                      ModeCase{ForceMode::Impulse, 5.0f, 5.0f, 5.0f, 5.0f},
                      ModeCase{ForceMode::VelocityChange, 10.0f, 10.0f, 1.0f, 1.0f}),
    [](const auto& info) { return std::string(EnumNames<ForceMode>::names[int(info.param.mode)]); });

TEST_F(Physics3DTest, ForcesAddUpAndRelativeForcesTurnWithTheBody) {
    GameObject& o = Object("o", {0.0f, 0.0f, 0.0f});
    o.transform().SetRotation(AngleAxis(90.0f, kUp));  // forward (+Z) now points along +X
    Rigidbody& rb = Body(o, 2.0f);
    rb.SetUseGravity(false);
    Box(o, {1.0f, 1.0f, 1.0f});
    // Two pushes before one step must add up: 20 / 2 · 0.02 = 0.2. A later call that replaced the
    // earlier one would leave 0.1.
    rb.AddForce({10.0f, 0.0f, 0.0f});
    rb.AddForce({10.0f, 0.0f, 0.0f});
    // Local +Z is world +X after the turn, so this adds 1 to x and nothing to z.
    rb.AddRelativeForce({0.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb.velocity().x, 0.2f + 1.0f, kTol);
    EXPECT_NEAR(rb.velocity().z, 0.0f, kTol);
}

TEST_F(Physics3DTest, ForceAtAnOffPointAlsoTurns) {
    GameObject& o = Object("o", {0.0f, 0.0f, 0.0f});
    Rigidbody& rb = Body(o, 2.0f);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.0f);
    Sphere(o, 0.5f);
    rb.AddForceAtPosition({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // The linear part does not depend on where the impulse is applied: 1 / 2 = 0.5.
    EXPECT_NEAR(rb.velocity().z, 0.5f, kTol);
    // r × J = (1, 0, 0) × (0, 0, 1) = (0, −1, 0), over inertia 0.2.
    EXPECT_NEAR(rb.angularVelocity().y, -5.0f, kTol);
}

TEST_F(Physics3DTest, GravityAndDrag) {
    GameObject& o = Object("o", {0.0f, 100.0f, 0.0f});
    Rigidbody& rb = Body(o);
    Sphere(o, 0.5f);
    // Fifty steps of 0.02 s make one second, so the speed reads as g itself.
    Step(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // Velocity is updated before position, so step n moves the body by g · n · 0.02². The sum over
    // 50 steps is g · 0.0004 · 1275 = 0.5 · g · 1.02, a little more than the exact 0.5 · g.
    EXPECT_NEAR(o.transform().position().y, 100.0f - 0.5f * 9.81f * 1.02f, 0.01f)
        << "semi-implicit Euler over 50 steps";

    rb.SetUseGravity(false);
    rb.SetVelocity({0.0f, 0.0f, 0.0f});
    Step(10);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);

    rb.SetDrag(1.0f);
    rb.SetVelocity({4.0f, 0.0f, 0.0f});
    Step(50);
    // The tolerance tells true exponential decay from a per-step factor: 4 · e^-1 is 1.472, while
    // 4 · (1 - 0.02)^50 would be 1.457, outside the 0.01 allowed.
    EXPECT_NEAR(rb.velocity().x, 4.0f * std::exp(-1.0f), 0.01f) << "decays as e^(-drag t)";
}

TEST_F(Physics3DTest, FrozenAxesStayPut) {
    GameObject& o = Object("o", {0.0f, 5.0f, 0.0f});
    Rigidbody& rb = Body(o);
    Sphere(o, 0.5f);
    // Position along X and Z and rotation about Y stay free, so each push below has a part that
    // must be swallowed and a part that must get through.
    rb.SetConstraints(kFreezePositionY | kFreezeRotationX | kFreezeRotationZ);
    rb.AddForce({0.0f, 100.0f, 3.0f}, ForceMode::VelocityChange);
    rb.AddTorque({1.0f, 2.0f, 3.0f}, ForceMode::VelocityChange);
    Step(20);
    EXPECT_NEAR(o.transform().position().y, 5.0f, kTol) << "neither gravity nor the push move it up or down";
    EXPECT_NEAR(rb.velocity().z, 3.0f, kTol);
    EXPECT_NEAR(rb.angularVelocity().x, 0.0f, kTol);
    EXPECT_NEAR(rb.angularVelocity().z, 0.0f, kTol);
    // Slightly under the 2 that was given, because this test leaves the body's default angular
    // drag in place.
    EXPECT_GT(rb.angularVelocity().y, 1.9f);
}

TEST_F(Physics3DTest, TransformMovedByCodeTeleportsTheBodyAndStepsWriteBack) {
    GameObject& o = Object("o", {0.0f, 10.0f, 0.0f});
    Rigidbody& rb = Body(o);
    Sphere(o, 0.5f);
    Step(10);
    EXPECT_LT(o.transform().position().y, 10.0f);
    // Kept from before the move, as the checks below need the speed the body carried into the
    // teleport.
    const float vy = rb.velocity().y;

    // Written to the Transform, not to the body. The step has to take the new pose over before it
    // integrates; otherwise it would write the old pose back over it.
    o.transform().SetPosition({3.0f, 20.0f, -4.0f});
    const Quat turned = AngleAxis(30.0f, kUp);
    o.transform().SetRotation(turned);
    Step();
    EXPECT_NEAR(rb.position().x, 3.0f, kTol);
    EXPECT_NEAR(rb.position().z, -4.0f, kTol);
    EXPECT_NEAR(rb.position().y, 20.0f + (vy - 9.81f * kStep) * kStep, 1e-3f)
        << "moved, then one step of fall";
    EXPECT_NEAR(rb.velocity().y, vy - 9.81f * kStep, 1e-3f) << "a teleport keeps the velocity";
    EXPECT_NEAR(Angle(rb.rotation(), turned), 0.0f, 0.01f);

    // The opposite direction: a position set on the body reaches the Transform without a step in
    // between.
    rb.SetPosition({0.0f, 50.0f, 0.0f});
    EXPECT_NEAR(o.transform().position().y, 50.0f, kTol) << "the Transform goes along at once";
}

TEST_F(Physics3DTest, CentreOfMassFollowsTheCollidersButTheObjectStaysTheBodysPlace) {
    GameObject& o = Object("o", {0.0f, 0.0f, 0.0f});
    Rigidbody& rb = Body(o);
    rb.SetUseGravity(false);
    BoxCollider& box = Box(o, {1.0f, 1.0f, 1.0f});
    // Only the collider is offset. The centre of mass moves to x = 2 while the object's own origin
    // stays at 0.
    box.SetCenter({2.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rb.centerOfMass().x, 2.0f, kTol);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 2.0f, kTol);
    rb.SetAngularDrag(0.0f);
    rb.SetAngularVelocity({0.0f, 0.5f * kPi, 0.0f});  // a quarter turn a second about +Y
    Step(50);
    // Turning about the centre of mass swings the object's origin round it: from (0,0,0) the
    // origin sits 2 behind the centre along −X, a quarter turn (+Z toward +X) later along +Z.
    EXPECT_NEAR(o.transform().position().x, 2.0f, 0.01f);
    EXPECT_NEAR(o.transform().position().z, 2.0f, 0.01f);
    // With no linear velocity the centre of mass itself must stay where it was; only the origin
    // travels round it.
    EXPECT_NEAR(rb.worldCenterOfMass().x, 2.0f, 0.01f);
}

TEST_F(Physics3DTest, KinematicMovePositionTravelsAndPushes) {
    Floor();
    GameObject& pusher = Object("pusher", {0.0f, 0.5f, 0.0f});
    Rigidbody& rb = Body(pusher);
    rb.SetIsKinematic(true);
    Box(pusher, {1.0f, 1.0f, 1.0f});
    // The pusher's face is at x = 0.5 and the crate's near face at 0.75, so the pusher crosses a
    // gap of 0.25 before they touch.
    GameObject& crate = Object("crate", {1.0f, 0.25f, 0.0f});
    Body(crate);
    Box(crate, {0.5f, 0.5f, 0.5f});
    // Lets the crate settle on the floor before the pushing starts.
    Step(10);
    for (int i = 1; i <= 50; ++i) {
        // A new target is set before each step. Moving 0.04 per 0.02 s step is a speed of 2, and
        // 50 steps end at x = 2.
        rb.MovePosition({0.04f * float(i), 0.5f, 0.0f});
        Step();
        if (i == 1) {
            EXPECT_NEAR(rb.velocity().x, 0.04f / kStep, 1e-3f) << "the move's speed";
        }
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, kTol);
    // Touching exactly would put the crate's centre at 2 + 0.5 + 0.25 = 2.75; 0.06 is allowed for
    // contact overlap.
    EXPECT_GT(crate.transform().position().x, 2.0f + 0.5f + 0.25f - 0.06f) << "shoved ahead, not overlapped";
    // A step without a target: the speed taken from the last move must not linger.
    Step();
    EXPECT_NEAR(rb.velocity().x, 0.0f, kTol) << "no move, no speed";

    // Turned kinematically: MoveRotation lands on the target during the step.
    const Quat target = AngleAxis(20.0f, kUp);
    rb.MoveRotation(target);
    Step();
    EXPECT_NEAR(Angle(pusher.transform().rotation(), target), 0.0f, 0.01f);
    EXPECT_GT(rb.angularVelocity().y, 1.0f) << "radians per second: 20° in 0.02 s is 17.45";
}

TEST_F(Physics3DTest, InstantiatedTemplateGetsItsOwnBody) {
    Scene library;
    // A dormant scene holds objects without simulating them, so the template below gets its
    // settings but no physics body.
    library.SetDormant(true);
    scene.MakeActive();
    GameObject& tpl = library.CreateGameObject("crate");
    tpl.transform().SetPosition({5.0f, 5.0f, 5.0f});
    Rigidbody& tplBody = tpl.AddComponent<Rigidbody>();
    tplBody.SetMass(3.0f);
    tpl.AddComponent<BoxCollider>();
    EXPECT_EQ(tplBody.body(), nullptr) << "templates never simulate";

    GameObject& copy = scene.Instantiate(tpl);
    auto* rb = copy.GetComponent<Rigidbody>();
    ASSERT_NE(rb->body(), nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_NEAR(rb->position().x, 5.0f, kTol);
    RaycastHit hit;
    // Asks the active scene's physics world directly. The default box is one unit wide, so its top
    // is at y = 5.5, and the ray from y = 10 meets it after 4.5. The template has the same
    // position, which is why the body that was hit is compared with the copy's.
    ASSERT_TRUE(world().Raycast({5.0f, 10.0f, 5.0f}, {0, -1, 0}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
