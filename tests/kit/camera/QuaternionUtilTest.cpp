// Rotation calculus and smoothing. The intended use is a rotation eased toward a target with a
// derivative the caller keeps:
//
//   rot = QuaternionUtil::SmoothDamp(rot, target, deriv, 0.3f);   // every frame
//
// and the shortest step between two orientations for torque springs:
//
//   Quat step = QuaternionUtil::ShortestRotation(target, current);  // 0..180 degrees
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "kit/camera/QuadraticLerp.h"
#include "kit/camera/QuaternionUtil.h"

using engine::Quat;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Compares the numbers themselves, so q and −q count as different here, although they are the same
// orientation. Tests about the choice of sign need this; the others compare by angle.
void ExpectComponents(Quat got, Quat want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
    EXPECT_NEAR(got.w, want.w, tol);
}

float AngleOf(Quat q) {
    return engine::Angle(q, engine::kIdentity);
}

// The frame clock that the smoothing functions read: an empty scene run for one frame of dt.
class QuaternionSmoothingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
    // The delta stays in force until the next frame, so a loop of smoothing calls after one
    // SetFrameDelta(0.02f) acts like that many frames of 0.02 s.
    void SetFrameDelta(float dt) { scene.Frame(dt); }

    engine::Scene scene;
};

TEST(QuaternionUtilTest, ShortestRotationIdentities) {
    const Quat q = engine::Euler(20, 130, -40);
    const Quat minusQ = QuaternionUtil::Multiply(q, -1);
    // No turn must come out as +identity, with w = 1, and not as its negative, which reads as a
    // full turn of 360 degrees.
    ExpectComponents(QuaternionUtil::ShortestRotation(q, q), engine::kIdentity);
    // −q is the same orientation: the short way is no turn, not a full one.
    const Quat d = QuaternionUtil::ShortestRotation(q, minusQ);
    ExpectComponents(d, engine::kIdentity);
    EXPECT_NEAR(AngleOf(d), 0.0f, 1e-3f);
}

TEST(QuaternionUtilTest, ShortestRotationCarriesFromOntoToTheShortWay) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    // 350 to 10 must give 20 and not 340; 179 comes close to the largest turn the short way can
    // have.
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, 90},
        {{0, 350, 0}, {0, 10, 0}, 20},
        {{10, 20, 30}, {10, 20, 30}, 0},
        {{0, 0, 0}, {0, 179, 0}, 179},
    };
    for (const Case& c : cases) {
        const Quat from = engine::Euler(c.from), to = engine::Euler(c.to);
        // Each start is tried with both signs, since the sign of a quaternion must not affect the
        // step.
        for (const Quat f : {from, QuaternionUtil::Multiply(from, -1)}) {
            const Quat d = QuaternionUtil::ShortestRotation(to, f);
            // The angle is read from the quaternion as it stands, so a step the long way round
            // would show up as 340 instead of 20.
            EXPECT_NEAR(engine::ToAngleAxis(d).degrees, c.degrees, 0.01f);
            // The step is applied on the left of `from`, that is, about world axes. In the other
            // order it would miss the target for tilted starts.
            EXPECT_LT(engine::Angle(d * from, to), 0.01f);
        }
    }
}

TEST(QuaternionUtilTest, DerivativeRoundTrip) {
    const Vec3 omegas[] = {{0, 0, 0}, {1, 0, 0}, {0, 2.5f, 0}, {-0.3f, 0.7f, 4}};
    const Quat rotations[] = {engine::kIdentity, engine::Euler(30, 60, 90), engine::Euler(-80, 200, 15)};
    // Holds for unit rotations, where multiplying by the inverse undoes the product exactly; a
    // zero velocity must come back as zero too.
    for (const Quat r : rotations)
        for (const Vec3 w : omegas)
            ExpectNear(QuaternionUtil::DerivToAngVel(r, QuaternionUtil::AngVelToDeriv(r, w)), w);
}

TEST(QuaternionUtilTest, DerivativeMatchesTheWrittenOutProduct) {
    const Quat c = engine::Euler(30, 60, 90);
    const Vec3 w{0.5f, -1, 2};
    const Quat d = QuaternionUtil::AngVelToDeriv(c, w);
    // These are the components of ½ · (0, w) · c. The velocity stands on the left, so it is
    // measured in world axes; with the factors swapped, the cross terms would change sign.
    EXPECT_NEAR(d.x, 0.5f * (c.w * w.x + c.z * w.y - c.y * w.z), 1e-6f);
    EXPECT_NEAR(d.y, 0.5f * (c.w * w.y + c.x * w.z - c.z * w.x), 1e-6f);
    EXPECT_NEAR(d.z, 0.5f * (c.w * w.z + c.y * w.x - c.x * w.y), 1e-6f);
    EXPECT_NEAR(d.w, 0.5f * (-c.x * w.x - c.y * w.y - c.z * w.z), 1e-6f);
}

TEST(QuaternionUtilTest, IntegrateRotation) {
    const Quat r = engine::Euler(10, 20, 30);
    ExpectComponents(QuaternionUtil::IntegrateRotation(r, {0, 0, 0}, 0.02f), r);
    // Small steps about world up add up to the turn: 1 rad/s for 1 s is 57.3°.
    Quat q = engine::kIdentity;
    for (int i = 0; i < 1000; ++i) q = QuaternionUtil::IntegrateRotation(q, {0, 1, 0}, 0.001f);
    EXPECT_NEAR(engine::ToEuler(q).y, engine::kRad2Deg, 0.05f);
    // A zero quaternion has no length to normalise by. It must come back as zeros and not as NaN.
    ExpectComponents(QuaternionUtil::IntegrateRotation(Quat(0, 0, 0, 0), {0, 1, 0}, 0.02f), Quat(0, 0, 0, 0));
}

TEST(QuaternionUtilTest, MultiplyScalesEveryComponentAndMinusOneIsTheSameRotation) {
    const Quat q = engine::Euler(10, 70, 5);
    const Quat m = QuaternionUtil::Multiply(q, -1);
    // The constructor takes w first, then x, y, z.
    ExpectComponents(m, Quat(-q.w, -q.x, -q.y, -q.z));
    // A rotated vector has the quaternion in it twice, so the minus signs cancel.
    ExpectNear(m * Vec3{1, 2, 3}, q * Vec3{1, 2, 3});
    // The result is not brought back to unit length: half of q has half its w and is no longer a
    // rotation by itself.
    const Quat h = QuaternionUtil::Multiply(q, 0.5f);
    EXPECT_NEAR(h.w, q.w * 0.5f, 1e-7f);
}

TEST_F(QuaternionSmoothingTest, SmoothDampConvergesAndReportsTheChangeMade) {
    SetFrameDelta(0.02f);
    Quat rot = engine::kIdentity, deriv(0, 0, 0, 0);
    const Quat target = engine::Euler(0, 90, 0);
    const Quat next = QuaternionUtil::SmoothDamp(rot, target, deriv, 0.2f);
    // The derivative is the change actually made to the components divided by the frame time, so
    // it agrees with the returned rotation and can be passed straight to the next call.
    EXPECT_NEAR(deriv.y, (next.y - rot.y) / 0.02f, 1e-4f);
    EXPECT_NEAR(deriv.w, (next.w - rot.w) / 0.02f, 1e-4f);
    // `rot` is still the identity here, as `next` was not assigned to it, while `deriv` carries on
    // from the first call. 200 calls are 4 s, or 20 smoothing times.
    for (int i = 0; i < 200; ++i) rot = QuaternionUtil::SmoothDamp(rot, target, deriv, 0.2f);
    EXPECT_LT(engine::Angle(rot, target), 0.1f);
}

TEST_F(QuaternionSmoothingTest, SmoothDampTowardMinusItselfStaysPut) {
    SetFrameDelta(0.02f);
    const Quat rot = engine::Euler(20, 40, 60);
    Quat deriv(0, 0, 0, 0);
    // The goal's sign has to be matched to the current rotation first. Otherwise the components
    // would be eased through zero toward −rot, although there is nothing to turn.
    ExpectComponents(QuaternionUtil::SmoothDamp(rot, QuaternionUtil::Multiply(rot, -1), deriv, 0.3f), rot);
    ExpectComponents(deriv, Quat(0, 0, 0, 0));
}

TEST_F(QuaternionSmoothingTest, SmoothDampQuaternionGoesThrough360) {
    SetFrameDelta(0.02f);
    Vec3 velocity{0, 0, 0};
    Quat q = engine::Euler(0, 350, 0);
    const Quat target = engine::Euler(0, 10, 0);
    q = QuaternionUtil::SmoothDampQuaternion(q, target, velocity, 0.1f);
    // The velocity is kept per Euler angle. From 350 to 10 the nearest way is +20, hence a
    // positive sign on y.
    EXPECT_GT(velocity.y, 0.0f) << "up through 360, not down by 340";
    const float heading = engine::ToEuler(q).y;
    // The heading is read back within one turn, so on its way it is either above 350 or has
    // already wrapped to at most 10.
    EXPECT_TRUE(heading > 350.0f || heading <= 10.0f) << heading;
    for (int i = 0; i < 100; ++i) q = QuaternionUtil::SmoothDampQuaternion(q, target, velocity, 0.1f);
    EXPECT_LT(engine::Angle(q, target), 0.1f);
}

TEST_F(QuaternionSmoothingTest, SmoothDampEulerTakesTheShortWayAndDoesNotWrap) {
    SetFrameDelta(0.02f);
    Vec3 velocity{0, 0, 0};
    Vec3 e{10, 0, 0};
    for (int i = 0; i < 200; ++i) e = QuaternionUtil::SmoothDampEuler(e, {350, 0, 0}, velocity, 0.1f);
    // From 10 to 350 the shortest difference is −20, so the value settles at −10. It is not
    // brought back to 350, and a caller that compares angles must allow for that.
    EXPECT_NEAR(e.x, -10.0f, 0.01f) << "the goal is 10 − 20, below 0";
    EXPECT_LT(velocity.x, 0.01f);
}

TEST(QuadraticLerpTest, CornersMiddleAndClamping) {
    const Vec3 a{0, 0, 0}, b{2, 0, 0}, c{2, 0, 2}, d{0, 0, 4};
    struct Case {
        float u, v;
        Vec3 expected;
    };
    // The corners run round the patch: a at (0, 0), b at (1, 0), c at (1, 1), d at (0, 1). In the
    // middle the a–b edge gives (1, 0, 0) and the d–c edge (1, 0, 3), whose mean is (1, 0, 1.5).
    // Each of u and v is clamped by itself, so (2, −1) becomes (1, 0), which is b.
    const Case cases[] = {
        {0, 0, a}, {1, 0, b}, {1, 1, c}, {0, 1, d}, {0.5f, 0.5f, {1, 0, 1.5f}}, {2, -1, b}, {-3, 5, d},
    };
    for (const Case& k : cases) ExpectNear(QuadraticLerp::Lerp(a, b, c, d, k.u, k.v), k.expected);
}

}  // namespace
