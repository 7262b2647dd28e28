#pragma once
// An on-screen joystick widget as the control schemes read it: its deflection, x to the right and
// y up, each component in −1..1 at full deflection and (0, 0) while it is not held. The UI widget
// implements it; a Ref<IJoystickWidget> field in a scene file names the widget's object.
#include "engine/math/Types.h"

class IJoystickWidget {
public:
    virtual ~IJoystickWidget() = default;
    virtual engine::Vec2 Deflection() const = 0;
};
