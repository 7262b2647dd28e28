// The orbit camera: a camera circling a focus object, turned by the "Vertical" and "Horizontal"
// axes and, after a pause in manual input, swung behind the direction the focus moves in.
//
//   OrbitCamera { "focus": {"ref": "player"}, "distance": 5, "orbitAngles": [45, 0] }
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "kit/camera/OrbitCamera.h"
#include "tests/kit/camera/CameraFixture.h"

using engine::Vec2;
using engine::Vec3;
using kittest::Ref;

namespace {

// The axes as a test sets them.
class ScriptedOrbit final : public OrbitCamera {
    // Stays an OrbitCamera in every other way: just the axis reading is replaced, so a test can
    // give exact values with no ramp.
    JELLY_COMPONENT(ScriptedOrbit)
public:
    float vertical = 0, horizontal = 0;

protected:
    // Any name other than "Vertical" is answered with the horizontal value.
    float ReadAxis(std::string_view name) const override {
        return name == "Vertical" ? vertical : horizontal;
    }
};

class OrbitCameraTest : public CameraFixture {
protected:
    // Overwrites "focus" in the given fields, so every camera built here follows `target`; T lets
    // a test put ScriptedOrbit in place of the plain camera.
    template <class T = OrbitCamera>
    T& Orbit(nlohmann::json fields = nlohmann::json::object()) {
        fields["focus"] = Ref("target");
        return Rig<T>(fields);
    }
    // Moves the focus object along a heading by `step` units a frame for `frames` frames.
    void Walk(float headingDegrees, float step, int frames) {
        const Vec3 dir = engine::Euler(0, headingDegrees, 0) * engine::kForward;
        for (int i = 0; i < frames; ++i) {
            // The focus moves before the frame is run, so that same frame already sees the
            // movement.
            target->SetPosition(target->position() + dir * step);
            Step();
        }
    }
};

TEST_F(OrbitCameraTest, OnCreationItLooksAlongTheOrbitAngles) {
    target->SetPosition({1, 2, 3});
    OrbitCamera& o = Orbit();
    // Checked before the first Step: the rotation must be there from creation, not from the first
    // update.
    EXPECT_LT(engine::Angle(o.transform().rotation(), engine::Euler(45, 0, 0)), 0.01f);
    Step();
    // Without input or movement the rotation is kept and the camera sits `distance` behind.
    ExpectNear(o.transform().position(), Vec3{1, 2, 3} - (engine::Euler(45, 0, 0) * engine::kForward) * 5.0f);
}

TEST_F(OrbitCameraTest, StillFocusAndNoInputKeepTheCurrentRotation) {
    // With no delay, alignment is allowed from the first frame, so a kept rotation shows that a
    // still focus gives it nothing to align to.
    OrbitCamera& o = Orbit({{"alignDelay", 0}});
    // Set on the transform, behind the back of the stored orbit angles (45, 0). A camera that
    // rebuilt its rotation from those angles on every frame would lose it.
    o.transform().SetLocalRotation(engine::Euler(10, 200, 0));
    Step(3);
    EXPECT_LT(engine::Angle(o.transform().rotation(), engine::Euler(10, 200, 0)), 0.01f);
    ExpectNear(o.transform().position(), -(engine::Euler(10, 200, 0) * engine::kForward) * 5.0f);
}

TEST_F(OrbitCameraTest, FocusPointLagsWithinTheRadiusAndRecentres) {
    OrbitCamera& o = Orbit();
    target->SetPosition({3, 0, 0});
    Step();
    // The focus jumped 3 units and the default radius is 1, so the point is pulled in until 1/3 of
    // the gap is left: 3 · 1/3 = 1.
    EXPECT_NEAR(glm::length(o.FocusPoint() - Vec3{3, 0, 0}), 1.0f, 1e-4f) << "k = 1/3 this frame";
    Step();
    // Now within the radius, the gap halves each second: one frame leaves 0.5 to the power of the
    // frame time, about 0.99.
    EXPECT_NEAR(glm::length(o.FocusPoint() - Vec3{3, 0, 0}), std::pow(0.5f, kDt), 1e-4f);
    // 600 frames are 10 seconds, so the gap shrinks to about 0.5^10 = 0.001, well under the
    // tolerance.
    Step(600);
    EXPECT_LT(glm::length(o.FocusPoint() - Vec3{3, 0, 0}), 0.01f);
}

TEST_F(OrbitCameraTest, NoRadiusFollowsAtOnce) {
    OrbitCamera& o = Orbit({{"focusRadius", 0}});
    target->SetPosition({3, 0, 0});
    Step();
    ExpectNear(o.FocusPoint(), {3, 0, 0});
}

TEST_F(OrbitCameraTest, ManualInputTurnsAtTwiceTheRotationSpeed) {
    OrbitCamera& o = Orbit();
    engine::Input::InjectKeyDown(engine::KeyCode::D);  // "Horizontal" +1 once it has ramped up
    // Uses the engine's real input, whose axis climbs to 1 over several frames. The heading is
    // read after that, so the next frame is measured at full deflection.
    Step(30);
    const float before = o.OrbitAngles().y;
    Step();
    // 2 · 90 degrees a second over 1/60 s is 3 degrees for the frame.
    EXPECT_NEAR(o.OrbitAngles().y - before, 2 * 90 * kDt, 1e-3f);
    // Key state is set through static calls and not held by the camera, so the key is let go here.
    engine::Input::InjectKeyUp(engine::KeyCode::D);
}

TEST_F(OrbitCameraTest, PitchIsClampedAndHeadingWrapped) {
    // At 3 degrees a frame, one frame brings the pitch from 45 to 48 and the heading from 359 past
    // the wrap.
    ScriptedOrbit& o = Orbit<ScriptedOrbit>({{"orbitAngles", {45, 359}}});
    o.vertical = 1;
    o.horizontal = 1;
    Step();
    EXPECT_NEAR(o.OrbitAngles().x, 48.0f, 1e-3f);
    EXPECT_NEAR(o.OrbitAngles().y, 2.0f, 1e-3f) << "359 + 3 wraps to 2";
    // 60 frames would add 180 degrees to a pitch that is 12 short of its limit. The comparison is
    // exact because clamping yields the bound itself.
    Step(60);
    EXPECT_EQ(o.OrbitAngles().x, 60.0f);
    o.vertical = -1;
    o.horizontal = -1;
    Step(60);
    EXPECT_EQ(o.OrbitAngles().x, -30.0f);
    EXPECT_GE(o.OrbitAngles().y, 0.0f);
    EXPECT_LT(o.OrbitAngles().y, 360.0f);
    // The transform must agree with the stored angles after clamping and wrapping, not with the
    // unclamped sum.
    EXPECT_LT(engine::Angle(o.transform().rotation(), engine::Euler(o.OrbitAngles().x, o.OrbitAngles().y, 0)),
              0.01f);
}

TEST_F(OrbitCameraTest, AnAxisOfExactlyTheThresholdIsNotInput) {
    ScriptedOrbit& o = Orbit<ScriptedOrbit>({{"alignDelay", 0}});
    // The comparison is strict in both directions: ±0.001 counts as no input and leaves the angles
    // exactly as they were, while 0.0011 turns the heading by about 0.0033 degrees.
    o.horizontal = 0.001f;
    o.vertical = -0.001f;
    Step();
    EXPECT_EQ(o.OrbitAngles(), Vec2(45, 0));
    o.horizontal = 0.0011f;
    Step();
    EXPECT_GT(o.OrbitAngles().y, 0.0f);
}

TEST_F(OrbitCameraTest, AlignmentSlowsNearTheGoalAndItsOpposite) {
    struct Case {
        float heading;  // of the focus movement; the camera heads along 0
        float factor;   // share of the full step rotationSpeed · frame time
    };
    // The full step is 1.5 degrees. Within 45 degrees of the goal it scales by the remaining
    // angle, so 20 degrees gives 1.5 · 20/45 = 0.67. Within 45 degrees of the opposite heading it
    // scales by the distance from 180, so 170 gives 1.5 · 10/45 = 0.33.
    const Case cases[] = {{90, 1}, {20, 20.0f / 45}, {340, 20.0f / 45}, {170, 10.0f / 45}, {180, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Put back before the camera is created, so the only movement it sees is the one along
        // this case's heading.
        target->SetPosition({0, 0, 0});
        OrbitCamera& o = Orbit({{"alignDelay", 0}, {"focusRadius", 0}});
        Walk(c.heading, 1, 1);  // moved 1 unit: the step is not shrunk
        // Signed, so a heading that wrapped to 359.33 reads as −0.67 and not as a large turn.
        const float turned = engine::DeltaAngle(0, o.OrbitAngles().y);
        EXPECT_NEAR(std::fabs(turned), 90 * kDt * c.factor, 1e-3f);
        // At 180 neither way is shorter and no turn is made, so there is no direction to compare.
        if (c.factor > 0) {
            EXPECT_EQ(turned > 0, engine::DeltaAngle(0, c.heading) > 0) << "the shorter way";
        }
        scene.DestroyImmediate(o.gameObject());
    }
}

TEST_F(OrbitCameraTest, SmallMovementsShrinkTheStep) {
    OrbitCamera& o = Orbit({{"alignDelay", 0}, {"focusRadius", 0}});
    // The step uses the smaller of the frame time and the squared movement: 0.1² = 0.01 is below
    // 1/60, so the turn is 0.9 degrees and not 1.5.
    Walk(90, 0.1f, 1);  // s = 0.01 < frame time
    EXPECT_NEAR(o.OrbitAngles().y, 90 * 0.01f, 1e-3f);
}

TEST_F(OrbitCameraTest, AlignmentTurnsThrough360TheShortWay) {
    OrbitCamera& o = Orbit({{"alignDelay", 0}, {"focusRadius", 0}, {"orbitAngles", {20, 350}}});
    Walk(10, 1, 1);
    // The goal is 20 degrees ahead through 360, so the first step must raise the heading; the long
    // way would lower it.
    EXPECT_GT(o.OrbitAngles().y, 350.0f);
    Walk(10, 1, 600);
    EXPECT_NEAR(o.OrbitAngles().y, 10.0f, 0.01f);
}

TEST_F(OrbitCameraTest, RecentManualInputHoldsOffAlignment) {
    ScriptedOrbit& o = Orbit<ScriptedOrbit>({{"alignDelay", 1}, {"focusRadius", 0}});
    o.horizontal = 1;
    Step();
    o.horizontal = 0;
    const float afterInput = o.OrbitAngles().y;
    Walk(90, 1, 50);  // 0.83 s: within the delay
    // Exact equality: within the delay not even a small part of the alignment may be applied.
    EXPECT_EQ(o.OrbitAngles().y, afterInput);
    // 70 frames since the input are about 1.17 s, past the 1 s delay, so the last frames of this
    // walk do turn the camera.
    Walk(90, 1, 20);
    EXPECT_GT(o.OrbitAngles().y, afterInput);
}

TEST(OrbitGetAngleTest, HeadingsOfGroundDirections) {
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(OrbitCamera::GetAngle({0, 1}), 0, 1e-4f);
    EXPECT_NEAR(OrbitCamera::GetAngle({1, 0}), 90, 1e-4f);
    EXPECT_NEAR(OrbitCamera::GetAngle({0, -1}), 180, 1e-4f);
    EXPECT_NEAR(OrbitCamera::GetAngle({-1, 0}), 270, 1e-4f);
    EXPECT_NEAR(OrbitCamera::GetAngle({-s, s}), 315, 1e-3f);
    // Rounding can leave a normalised component just above 1, where an arccosine is NaN; the
    // heading must still be a number.
    EXPECT_FALSE(std::isnan(OrbitCamera::GetAngle({0, 1.0000001f})));
}

}  // namespace
