// The engine's maths conventions, pinned by worked cases: left-handed, +Y up, +Z forward;
// a positive turn about up takes forward to right; A * B applies B first; Euler angles roll z,
// then pitch x, then heading y, and decompose into [0, 360).
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "tests/engine/math/Near.h"

namespace engine {
namespace {

// The opposites of kUp, kRight and kForward, for cases that turn the negative way.
const Vec3 kDown{0, -1, 0}, kLeft{-1, 0, 0}, kBack{0, 0, -1};

// Puts a scalar in x with zeros beside it, so angles can share the vector table and its one
// comparison.
Vec3 S(float value) {
    return {value, 0, 0};
}  // a scalar result in the table

TEST(MathConventions, WorkedCases) {
    // The text names the convention and is printed on failure, so each row reads as a statement of
    // the rule.
    struct Case {
        const char* what;
        Vec3 got;
        Vec3 want;
    };
    // These two turns do not commute, which makes them fit to pin the order of a product. Pitch
    // first sends forward to down, and heading leaves down alone. Heading first sends forward to
    // right, which is the pitch axis and so stays.
    const Quat heading90 = Euler(0, 90, 0), pitch90 = Euler(90, 0, 0);
    // Some rows need working out. At pitch 90, heading and roll turn about the same line, so just
    // their difference remains: 30 - 20 = 10, with roll set to 0. At -90 it is their sum: 30 + 20
    // = 50. A pitch of 100 leans past vertical and is reported as 80 with heading and roll both
    // turned by 180. In the TRS row, forward scales to (0, 0, 2), turns to (2, 0, 0) and moves by
    // (1, 2, 3) to (3, 2, 3).
    const std::vector<Case> cases = {
        {"AngleAxis(90, up) * forward = right", AngleAxis(90, kUp) * kForward, kRight},
        {"AngleAxis(-90, up) * forward = left", AngleAxis(-90, kUp) * kForward, kLeft},
        {"heading: Euler(0, 90, 0) * forward = right", heading90 * kForward, kRight},
        {"pitch: Euler(90, 0, 0) * forward = down", pitch90 * kForward, kDown},
        {"pitch: Euler(90, 0, 0) * up = forward", pitch90 * kUp, kForward},
        {"roll: Euler(0, 0, 90) * right = up", Euler(0, 0, 90) * kRight, kUp},
        {"roll: Euler(0, 0, 90) * up = left", Euler(0, 0, 90) * kUp, kLeft},
        {"A * B applies B first: (heading90 * pitch90) * forward = down", (heading90 * pitch90) * kForward,
         kDown},
        {"A * B applies B first: (pitch90 * heading90) * forward = right", (pitch90 * heading90) * kForward,
         kRight},
        {"roll before pitch: Euler(90, 0, 90) * right = forward", Euler(90, 0, 90) * kRight, kForward},
        {"roll before heading: Euler(0, 90, 90) * right = up", Euler(0, 90, 90) * kRight, kUp},
        {"Inverse(heading90) * right = forward", Inverse(heading90) * kRight, kForward},
        {"LookRotation(zero) is the identity", ToEuler(LookRotation(Vec3{0})), Vec3{0}},
        {"LookRotation(right) * forward = right", LookRotation(kRight) * kForward, kRight},
        {"LookRotation(right) * up = up", LookRotation(kRight) * kUp, kUp},
        {"LookRotation(up) * forward = up", LookRotation(kUp) * kForward, kUp},
        {"LookRotation(up) is pitch 270", ToEuler(LookRotation(kUp)), Vec3{270, 0, 0}},
        {"LookRotation(f, up) keeps up above the horizon", LookRotation(Vec3{1, -1, 0}) * kUp,
         glm::normalize(Vec3{1, 1, 0})},
        {"FromToRotation(forward, right) * forward = right", FromToRotation(kForward, kRight) * kForward,
         kRight},
        {"FromToRotation(forward, back) turns about up", FromToRotation(kForward, kBack) * kRight, kLeft},
        {"ToEuler(Euler(30, 40, 50)) = (30, 40, 50)", ToEuler(Euler(30, 40, 50)), Vec3{30, 40, 50}},
        {"ToEuler(Euler(-10, 0, 0)) = (350, 0, 0)", ToEuler(Euler(-10, 0, 0)), Vec3{350, 0, 0}},
        {"ToEuler(Euler(0, -90, -45)) = (0, 270, 315)", ToEuler(Euler(0, -90, -45)), Vec3{0, 270, 315}},
        {"ToEuler(Euler(0, 450, 0)) = (0, 90, 0)", ToEuler(Euler(0, 450, 0)), Vec3{0, 90, 0}},
        {"pitch past 90 folds: ToEuler(Euler(100, 0, 0)) = (80, 180, 180)", ToEuler(Euler(100, 0, 0)),
         Vec3{80, 180, 180}},
        {"gimbal lock puts roll into heading: ToEuler(Euler(90, 30, 20)) = (90, 10, 0)",
         ToEuler(Euler(90, 30, 20)), Vec3{90, 10, 0}},
        {"gimbal lock below: ToEuler(Euler(-90, 30, 20)) = (270, 50, 0)", ToEuler(Euler(-90, 30, 20)),
         Vec3{270, 50, 0}},
        {"Angle(identity, heading90) = 90", S(Angle(kIdentity, heading90)), S(90)},
        {"ToAngleAxis(AngleAxis(90, up)) angle", S(ToAngleAxis(AngleAxis(90, kUp)).degrees), S(90)},
        {"ToAngleAxis(AngleAxis(90, up)) axis", ToAngleAxis(AngleAxis(90, kUp)).axis, kUp},
        {"RotateTowards by 30 of 90", S(Angle(kIdentity, RotateTowards(kIdentity, heading90, 30))), S(30)},
        {"Slerp(identity, heading90, 0.5) * forward", Slerp(kIdentity, heading90, 0.5f) * kForward,
         glm::normalize(Vec3{1, 0, 1})},
        {"SignedAngle(forward, right, about up) = +90", S(SignedAngle(kForward, kRight, kUp)), S(90)},
        {"SignedAngle(forward, left, about up) = -90", S(SignedAngle(kForward, kLeft, kUp)), S(-90)},
        {"2D SignedAngle is counter-clockwise positive", S(SignedAngle(Vec2{1, 0}, Vec2{0, 1})), S(90)},
        {"TRS scales, then rotates, then translates",
         TransformPoint(TRS(Vec3{1, 2, 3}, heading90, Vec3{2}), kForward), Vec3{3, 2, 3}},
    };
    // The tolerance is wider than Near's default because many rows hold angles in degrees, where
    // rounding error is larger than in unit vectors.
    for (const Case& c : cases) EXPECT_TRUE(Near(c.got, c.want, 1e-3f)) << c.what;
}

TEST(MathConventions, EulerRoundTripRebuildsTheRotationWithAnglesIn0To360) {
    // A fixed seed gives the same rotations on each run, so a failure can be repeated.
    Random random(7);
    std::vector<Quat> rotations;
    for (int i = 0; i < 500; ++i) rotations.push_back(random.Rotation());
    // Near gimbal lock the heading is ill-conditioned; the decomposition must still rebuild q.
    for (float pitch : {89.9f, 89.99f, 89.999f, 90.0f, -89.99f, -90.0f, 270.001f})
        rotations.push_back(Euler(pitch, 123.0f, 45.0f));

    for (Quat q : rotations) {
        const Vec3 e = ToEuler(q);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(e[k], 0.0f);
            // The upper bound is strict. Adding 360 to a tiny negative angle such as -1e-6 rounds
            // to exactly 360 in float, which has to come out as 0.
            EXPECT_LT(e[k], 360.0f);
        }
        // Compares rotations, not angle triples, because different triples can mean the same
        // rotation: (100, 0, 0) and (80, 180, 180) do.
        EXPECT_LT(Angle(Euler(e), q), 0.02f) << "euler " << e;
    }
}

TEST(MathConventions, QuaternionHelpersAgreeWithEachOther) {
    Random random(11);
    for (int i = 0; i < 100; ++i) {
        const Quat q = random.Rotation();
        const AngleAndAxis aa = ToAngleAxis(q);
        // The axis and angle may differ in form from those that built q, so the check rebuilds the
        // rotation and measures what is left between the two.
        EXPECT_LT(Angle(AngleAxis(aa.degrees, aa.axis), q), 0.02f);
        EXPECT_TRUE(Near(Inverse(q) * (q * kForward), kForward));
        // The dot product of q and -q is -1, so the sign is dropped before comparing. Angle has to
        // ignore that sign too, or the next line would see a full turn.
        EXPECT_NEAR(std::fabs(Dot(q, -q)), 1.0f, 1e-5f);
        EXPECT_NEAR(Angle(q, -q), 0.0f, 0.02f) << "q and -q are the same rotation";

        const Vec3 from = random.OnUnitSphere(), to = random.OnUnitSphere();
        EXPECT_TRUE(Near(FromToRotation(from, to) * from, to));
        // Only the facing is checked; the roll about it is left to the worked cases above.
        EXPECT_TRUE(Near(LookRotation(to) * kForward, to));
    }
    // Small turns keep their size instead of rounding to zero.
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(0.01f, kUp)), 0.01f, 1e-4f);
    // The cosine of 0.01 degrees is about 1 - 1.5e-8, which a float rounds to 1, so an angle taken
    // from the cosine alone would come out as 0. This line also sends the small turn through
    // FromToRotation, which must not treat nearly equal directions as identical.
    EXPECT_NEAR(Angle(kIdentity, FromToRotation(kForward, AngleAxis(0.01f, kUp) * kForward)), 0.01f, 1e-4f);
}

TEST(MathConventions, InverseTRSUndoesTRS) {
    // Uneven scale, a negative offset and a turn about all three axes make a swapped order or a
    // missed component show up.
    const Vec3 t{1, -2, 5}, s{2, 0.5f, 3};
    const Quat r = Euler(20, 70, -30);
    const Mat4 m = TRS(t, r, s);
    const Vec3 p{0.3f, -4, 2};
    // The same placement written out by hand: s * p = (0.6, -2, 6) is scaled per component, then
    // rotated, then moved.
    EXPECT_TRUE(Near(TransformPoint(m, p), t + r * (s * p)));
    EXPECT_TRUE(Near(TransformPoint(InverseTRS(t, r, s), TransformPoint(m, p)), p));
    // The inverse taken from the matrix alone must undo m just as the one built from its parts
    // does.
    EXPECT_TRUE(Near(TransformPoint(InverseAffine(m), TransformPoint(m, p)), p));
    // Vectors ignore the translation, so forward is only stretched by the z scale of 3 and
    // rotated.
    EXPECT_TRUE(Near(TransformVector(m, kForward), r * Vec3{0, 0, 3}));
}

}  // namespace
}  // namespace engine
