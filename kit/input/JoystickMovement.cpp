/*
 * A held joystick is turned into rigid body motion, with the component's enabled flag standing for
 * "held". A tap enables it, physics steps then poll the stick instead of listening to its move
 * events, and a release disables it and stops the body.
 */
#include "kit/input/JoystickMovement.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "kit/input/GroundProbe.h"

void JoystickMovement::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_joystickControl", _joystickControl, engine::kRequired);
    engine::Field(v, "_body", _body);
    engine::Field(v, "_speedFactor", _speedFactor);
    engine::Field(v, "_speed", _speed);
    engine::Field(v, "_groundedLength", _groundedLength);
    // The visitor works on a plain int, and the write-back below is what makes a loaded value
    // stick. A mask with all 32 bits set passes through as -1 and comes back unchanged.
    int layers = static_cast<int>(_groundedLayer.bits);
    engine::Field(v, "_groundedLayer", layers);
    _groundedLayer.bits = static_cast<std::uint32_t>(layers);
}

void JoystickMovement::Awake() {
    // Keeps FixedUpdate idle until the first tap enables it.
    SetEnabled(false);
    assert(_joystickControl && "JoystickMovement needs a joystick");
    _joystickControl->MouseTapEvent.Subscribe(this, &JoystickMovement::OnTap);
    _joystickControl->MouseReleaseEvent.Subscribe(this, &JoystickMovement::OnRelease);
}

void JoystickMovement::OnTap(engine::Vec3) {
    SetEnabled(true);
}

void JoystickMovement::OnRelease(engine::Vec3) {
    SetEnabled(false);
    StopBody(*_body, IsGroundedBelow(transform().position(), _groundedLength, _groundedLayer));
}

void JoystickMovement::FixedUpdate() {
    const JoystickControl& stick = *_joystickControl;
    const engine::Vec3 d = stick.Direction();
    if (stick.HasMoved()) {
        // A fixed share per step, not scaled by time: the turn rate follows the physics rate.
        const engine::Quat look = engine::LookRotation(d, engine::kUp);
        // With the stick held still, an object 90 degrees off is 72 off after one step and 57.6
        // after two.
        transform().SetRotation(engine::Slerp(transform().rotation(), look, 0.2f));
    }
    // Inside the dead zone the short stick still sets the speed; only turning waits for it.
    const float s = std::max(0.0f, _speedFactor.Evaluate(stick.DistanceFactor()) * _speed);
    const engine::Vec3 v = _body->velocity();
    // Adding target minus current velocity replaces the horizontal velocity whatever the mass: at
    // 1 with a target of 4, it adds 3.
    _body->AddForce({s * d.x - v.x, 0.0f, s * d.z - v.z}, engine::ForceMode::VelocityChange);
}
