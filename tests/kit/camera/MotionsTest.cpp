// Shake and the small motion components: each sits on an object and runs from the engine's steps.
//
//   ShakeableTransform { }            on a camera under its rig; AddBigTrauma() on a hit
//   Rotator { "speedFactor": 90 }     90° a second, forward toward the left
//   CustomGravity { "force": [0, -2, 0] }   next to a Rigidbody
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/tween/Ease.h"
#include "kit/camera/BodyRotationStabilizer.h"
#include "kit/camera/CustomGravity.h"
#include "kit/camera/FloatingAnimation.h"
#include "kit/camera/IgnoreColliders.h"
#include "kit/camera/ObjectPositionerOnSopline.h"
#include "kit/camera/Rotator.h"
#include "kit/camera/ShakeableTransform.h"
#include "kit/camera/Spline.h"
#include "tests/kit/input/SetFields.h"

using engine::Vec3;
using kittest::Ref;
using kittest::SetFields;

namespace {

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Gives the motion tests an active scene and a clock that starts from zero. Objects are made and
// posed with Object, then receive the component under test through On, and Step advances
// everything by frameDelta.
class MotionTest : public ::testing::Test {
protected:
    MotionTest() {
        engine::Time::Reset();
        scene.MakeActive();
    }
    ~MotionTest() override { engine::Time::Reset(); }

    // Adds the component to an existing object, with its fields set before the build ends.
    // Whatever the component works with, such as a Rigidbody on the same object, is added before
    // this call.
    template <class T>
    T& On(engine::GameObject& obj, const nlohmann::json& fields = nlohmann::json::object(),
          const kittest::Ids& ids = {}) {
        scene.BeginBuild();
        T& t = obj.AddComponent<T>();
        SetFields(t, fields, ids);
        scene.EndBuild(obj);
        return t;
    }
    engine::GameObject& Object(const char* name, Vec3 at = {0, 0, 0}) {
        engine::GameObject& o = scene.CreateGameObject(name);
        o.transform().SetPosition(at);
        return o;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(frameDelta);
    }

    // At 0.02 s, 50 frames make one second. A test that wants coarser frames changes this before
    // it steps.
    float frameDelta = 0.02f;
    engine::Scene scene;
};

TEST_F(MotionTest, TraumaIsKeptWithinZeroToOne) {
    ShakeableTransform& s = On<ShakeableTransform>(Object("Shake"));
    s.AddBigTrauma();
    s.AddBigTrauma();
    EXPECT_EQ(s.Trauma(), 1.0f);
    // Stress may be negative and is clamped at the bottom as well: 1 - 5 gives 0, not -4. The
    // additions of 0.3 and 0.6 that follow therefore start from exactly 0.
    s.InduceStress(-5);
    EXPECT_EQ(s.Trauma(), 0.0f);
    s.AddSmallTrauma();
    EXPECT_FLOAT_EQ(s.Trauma(), 0.3f);
    s.AddMiddleTrauma();
    EXPECT_FLOAT_EQ(s.Trauma(), 0.9f);
}

TEST_F(MotionTest, NoTraumaSitsExactlyAtRest) {
    engine::GameObject& o = Object("Shake");
    // The rest pose is the parent's origin, not the pose the object had: (1, 2, 3) is overwritten
    // with zero in the first frame. An offset that must survive belongs on a parent.
    o.transform().SetLocalPosition({1, 2, 3});
    On<ShakeableTransform>(o);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_EQ(o.transform().localPosition(), Vec3(0, 0, 0));
        EXPECT_EQ(engine::Angle(o.transform().localRotation(), engine::kIdentity), 0.0f);
    }
}

TEST_F(MotionTest, HalfTraumaShakesAtAQuarterOfTheFullAmplitude) {
    engine::Random::Default().SetSeed(7);
    engine::GameObject& full = Object("Full");
    ShakeableTransform& a = On<ShakeableTransform>(full);
    // The noise is drawn from the shared generator when the component is built, so the reseeding
    // has to come between the two builds. Seeding once would give the second shaker other noise,
    // and the two could not be compared.
    engine::Random::Default().SetSeed(7);  // the same seed: the same noise
    engine::GameObject& half = Object("Half");
    ShakeableTransform& b = On<ShakeableTransform>(half);
    a.InduceStress(1);
    b.InduceStress(0.5f);
    Step(3);
    // Each frame shakes with its trauma before that frame's decay.
    const float ta = 1 - 2 * 1.5f * 0.02f, tb = 0.5f - 2 * 1.5f * 0.02f;
    const Vec3 pa = full.transform().localPosition(), pb = half.transform().localPosition();
    // Guards the comparison below, which two motionless objects would also pass.
    ASSERT_GT(std::fabs(pa.x) + std::fabs(pa.y) + std::fabs(pa.z), 0.01f);
    ExpectNear(pb, pa * (tb * tb) / (ta * ta), 1e-5f);
    EXPECT_NEAR(a.Trauma(), 1 - 3 * 1.5f * 0.02f, 1e-5f);
    EXPECT_LE(std::fabs(pa.x), 0.5f);
    const Vec3 ea = engine::ToEuler(full.transform().localRotation());
    const Vec3 eb = engine::ToEuler(half.transform().localRotation());
    for (int k = 0; k < 3; ++k) {
        // DeltaAngle gives a signed difference from 0, so a small negative tilt expressed as 359°
        // counts as -1° and stays within the limit of 2°.
        EXPECT_LE(std::fabs(engine::DeltaAngle(0, ea[k])), 2.0f);
        EXPECT_NEAR(engine::DeltaAngle(0, eb[k]), engine::DeltaAngle(0, ea[k]) * (tb * tb) / (ta * ta),
                    1e-3f);
    }
}

// Both shakers draw from the same generator in turn with no reseeding between them, so equal
// trauma still gives them different noise.
TEST_F(MotionTest, TwoShakersMoveDifferently) {
    engine::GameObject& one = Object("One");
    engine::GameObject& two = Object("Two");
    On<ShakeableTransform>(one).AddBigTrauma();
    On<ShakeableTransform>(two).AddBigTrauma();
    Step(5);
    EXPECT_GT(glm::length(one.transform().localPosition() - two.transform().localPosition()), 1e-4f);
}

TEST_F(MotionTest, BigTraumaFadesOutInTwoThirdsOfASecond) {
    ShakeableTransform& s = On<ShakeableTransform>(Object("Shake"));
    s.AddBigTrauma();
    // Trauma falls by 0.03 a frame from 1: after 33 frames 0.01 is left, and the 34th would go
    // below zero and is held at 0.
    Step(33);
    EXPECT_GT(s.Trauma(), 0.0f);
    Step(1);
    EXPECT_EQ(s.Trauma(), 0.0f);
}

// With default fields the object stays still. A speed factor of 90 turns it 90° in one second, and
// forward ends at -X, where a positive yaw would take it to +X.
TEST_F(MotionTest, RotatorSpinsAgainstTheAxis) {
    engine::GameObject& still = Object("Still");
    On<Rotator>(still);
    engine::GameObject& spun = Object("Spun");
    On<Rotator>(spun, {{"speedFactor", 90}});
    Step(50);  // one second
    EXPECT_LT(engine::Angle(still.transform().rotation(), engine::kIdentity), 1e-4f);
    ExpectNear(spun.transform().forward(), {-1, 0, 0});
}

// The speed is the product 2 · 45 = 90° a second. A spin about the object's own up leaves that up
// in place, while a spin about the world's up would swing it away from -X.
TEST_F(MotionTest, RotatorTurnsAboutItsOwnAxis) {
    engine::GameObject& o = Object("Tilted");
    o.transform().SetRotation(engine::Euler(0, 0, 90));  // local up is world −X
    On<Rotator>(o, {{"speedFactor", 2}, {"_rotationAnglePerSecond", 45}, {"_axis", {0, 1, 0}}});
    Step(50);
    ExpectNear(o.transform().up(), engine::Euler(0, 0, 90) * engine::kUp);
}

// One leg lasts 0.6 s and covers 2 units upward from the start height of 2. At 0.3 s the cubic
// ease has done 0.5³ = 0.125 of it, so y = 2 + 0.25 = 2.25.
TEST_F(MotionTest, FloatingGoesThereAndBackForever) {
    engine::GameObject& o = Object("Float", {1, 2, 3});
    On<FloatingAnimation>(o, {{"_direction", {0, 1, 0}}, {"_moveAmount", 2}});
    frameDelta = 0.1f;
    Step(3);  // the tween starts in the first frame and runs from that frame on: 0.3 s
    EXPECT_NEAR(o.transform().localPosition().y,
                2 + 2 * engine::tween::Evaluate(engine::tween::Ease::InCubic, 0.5f), 0.02f);
    Step(3);
    EXPECT_NEAR(o.transform().localPosition().y, 4, 0.02f);
    // The totals are now 1.2 s and then 1.8 s: back at the start after the second leg and up again
    // after the third, so the motion repeats.
    Step(6);
    EXPECT_NEAR(o.transform().localPosition().y, 2, 0.02f);
    Step(6);
    EXPECT_NEAR(o.transform().localPosition().y, 4, 0.02f);
    EXPECT_NEAR(o.transform().localPosition().x, 1, 1e-5f);
}

// The force field acts as an acceleration. After one second the velocity is -2 whatever the mass,
// where a true force on a mass of 20 would give only -0.1.
TEST_F(MotionTest, CustomGravityPullsWhateverTheMass) {
    engine::GameObject& o = Object("Body");
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(20);
    o.AddComponent<engine::SphereCollider>();
    CustomGravity& g = On<CustomGravity>(o, {{"force", {0, -2, 0}}});
    EXPECT_EQ(g.Body(), &body);
    Step(50);
    ExpectNear(body.velocity(), {0, -2, 0}, 0.01f);
    g.SetYGravity(3);
    EXPECT_EQ(g.force, Vec3(0, 3, 0));
    Step(50);
    // The second runs on from the earlier velocity: -2 + 3 = 1.
    ExpectNear(body.velocity(), {0, 1, 0}, 0.01f);
}

// The body starts with 40° of pitch and a heading of 60°, and gravity is off so that the
// stabiliser's torque acts alone. Five seconds let the spring and damper settle; the heading gets
// a full degree of tolerance because nothing pulls it back to 60°.
TEST_F(MotionTest, StabiliserStandsABodyUpAndKeepsItsHeading) {
    engine::GameObject& o = Object("Body");
    o.transform().SetRotation(engine::Euler(40, 60, 0));
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    o.AddComponent<engine::BoxCollider>();
    On<BodyRotationStabilizer>(o, {{"_springStrength", 25}, {"_springDamper", 8}});
    Step(250);
    ExpectNear(o.transform().up(), {0, 1, 0}, 0.01f);
    EXPECT_NEAR(engine::ToEuler(o.transform().rotation()).y, 60, 1.0f);
    ExpectNear(body.angularVelocity(), {0, 0, 0}, 0.01f);
}

TEST_F(MotionTest, StabiliserDampsSpinAboutTheFreeAxis) {
    engine::GameObject& o = Object("Body");
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // Drag would slow the spin as well and hide the damper's own rate. With it at zero, 4 · e^(-1)
    // ≈ 1.47 is left after one second, and the upright body gives the spring nothing to correct.
    body.SetAngularDrag(0);
    o.AddComponent<engine::BoxCollider>();
    On<BodyRotationStabilizer>(o);
    body.SetAngularVelocity({0, 4, 0});
    Step(50);  // the damper takes e^(−1) of the spin a second
    EXPECT_NEAR(body.angularVelocity().y, 4 * std::exp(-1.0f), 0.1f);
    ExpectNear(o.transform().up(), {0, 1, 0}, 1e-3f);
}

class IgnoreCollidersTest : public MotionTest {
protected:
    // A ball dropped onto a slab; returns the ball's height after two seconds.
    float DropWith(bool listBall, bool listSlab) {
        engine::GameObject& slab = Object("Slab", {0, 0, 0});
        auto& slabCollider = slab.AddComponent<engine::BoxCollider>();
        slabCollider.SetSize({10, 1, 10});
        engine::GameObject& ball = Object("Ball", {0, 3, 0});
        ball.AddComponent<engine::Rigidbody>();
        auto& ballCollider = ball.AddComponent<engine::SphereCollider>();
        nlohmann::json fields = {{"_groupA", nlohmann::json::array()}, {"_groupB", nlohmann::json::array()}};
        if (listBall) fields["_groupA"].push_back(Ref("ball"));
        if (listSlab) fields["_groupB"].push_back(Ref("slab"));
        // The component is built before the first step, so the pairs are already ignored when the
        // ball reaches the slab.
        On<IgnoreColliders>(Object("Ignore"), fields, {{"ball", &ballCollider}, {"slab", &slabCollider}});
        Step(100);
        return ball.transform().position().y;
    }
};

TEST_F(IgnoreCollidersTest, ListedPairsPassThrough) {
    // The slab's underside is at -0.5, so a height below -5 means that the ball went through and
    // kept falling.
    EXPECT_LT(DropWith(true, true), -5.0f);
}

TEST_F(IgnoreCollidersTest, AnEmptyListIgnoresNothing) {
    // A pair needs one collider from each list, so an empty second list forms none. The ball comes
    // to rest at 1.0, its radius of 0.5 above the slab's top at 0.5.
    EXPECT_NEAR(DropWith(true, false), 1.0f, 0.05f);
}

TEST_F(MotionTest, SplineRunsThroughItsPoints) {
    engine::GameObject& o = Object("Path", {10, 0, 0});
    // The points are in the object's own space, so the object's x of 10 is added to each result.
    // Of three points the middle one lies at 0.5, and a parameter past 1 is held at the last
    // point.
    Spline& s = On<Spline>(o, {{"_points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 2}}}});
    ExpectNear(s.EvaluatePosition(0), {10, 0, 0});
    ExpectNear(s.EvaluatePosition(0.5f), {11, 0, 0});
    ExpectNear(s.EvaluatePosition(1), {12, 0, 2});
    ExpectNear(s.EvaluatePosition(7), {12, 0, 2});
    // The placement tool's settings load; it does nothing at run time.
    ObjectPositionerOnSopline& p =
        On<ObjectPositionerOnSopline>(o, {{"_spline", Ref("path")}, {"_objectCount", 5}}, {{"path", &s}});
    p.Create();
    Step();
}

}  // namespace
