// The on-screen joystick: a press inside its area holds it, the deflection follows the pointer
// within the unit circle, and it reads (0, 0) once let go.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "KitUiFixture.h"
#include "kit/ui/OnScreenJoystick.h"

namespace kit::testing {
namespace {

// Builds a 300-unit stick with a 100-unit knob on it and drives it with injected pointer events.
// Each test injects an event, runs a frame with Step() and only then reads the stick and the knob.
// Disabling is the exception: its effect is read with no frame in between, so letting go has to
// happen inside the call.
class OnScreenJoystickTest : public KitUiTest {
protected:
    OnScreenJoystickTest() {
        // The canvas centre is (540, 960), so the offset of -400 puts the stick's centre at (540,
        // 560), the origin that At() adds to. Move one and the other must follow.
        engine::RectTransform& area = Box("Stick", {300, 300}, {0, -400});
        handle = &Box("Knob", {100, 100}, {0, 0}, &area.transform());
        // The knob covers the middle of the area, so it must not catch the raycast meant for the
        // stick beneath it.
        handle->GetComponent<engine::Image>()->SetRaycastTarget(false);
        stick = &area.gameObject().AddComponent<OnScreenJoystick>();
        SetField(*stick, "_handle", handle);
        Step();
    }
    // Screen pixels from the stick's centre (the canvas is at scale 1 on this screen).
    static engine::Vec2 At(float x, float y) { return {540 + x, 560 + y}; }

    OnScreenJoystick* stick = nullptr;
    engine::RectTransform* handle = nullptr;
};

TEST_F(OnScreenJoystickTest, ThePointerDeflectsItWithinTheUnitCircle) {
    EXPECT_EQ(stick->Direction(), engine::Vec2(0, 0));
    input().InjectPointerDown(At(75, 0));
    Step();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f) << "half the range of 150";
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition().x, 75, 1e-3f);

    input().InjectPointerMove(At(0, -600));
    Step();
    EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-4f) << "held beyond the area, at full deflection";

    // Both axes are past the range of 150, so the vector is cut to length 1 and each axis reads
    // 1/√2, about 0.7071, rather than 1.
    input().InjectPointerMove(At(400, 400));
    Step();
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);

    input().InjectPointerUp(At(400, 400));
    Step();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), engine::Vec2(0, 0));
    EXPECT_EQ(handle->anchoredPosition(), engine::Vec2(0, 0));
}

TEST_F(OnScreenJoystickTest, APressOutsideItsAreaDoesNothing) {
    input().InjectPointerDown(At(0, 400));
    Step();
    // The pointer is still down as it enters the area, but only a press that begins inside takes
    // hold.
    input().InjectPointerMove(At(0, 0));
    Step();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), engine::Vec2(0, 0));
}

TEST_F(OnScreenJoystickTest, ASmallDeflectionInsideTheDeadZoneReadsZero) {
    // With a range of 100, 15 pixels give 0.15, which is under 0.2 and reads as zero. 50 pixels
    // give exactly 0.5, so values past the dead zone are not rescaled.
    SetField(*stick, "_deadZone", 0.2f);
    SetField(*stick, "_handleRange", 100.0f);
    input().InjectPointerDown(At(15, 0));
    Step();
    EXPECT_EQ(stick->Direction(), engine::Vec2(0, 0));
    input().InjectPointerMove(At(50, 0));
    Step();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

TEST_F(OnScreenJoystickTest, DisablingItLetsGo) {
    input().InjectPointerDown(At(75, 75));
    Step();
    ASSERT_TRUE(stick->IsHeld());
    stick->SetEnabled(false);
    EXPECT_EQ(stick->Direction(), engine::Vec2(0, 0));
    EXPECT_FALSE(stick->IsHeld());
}

}  // namespace
}  // namespace kit::testing
