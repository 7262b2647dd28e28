#pragma once
// ThirdPersonMovement: tank-style driving of a 3D rigid body from the on-screen joystick while the
// pointer is held. Sideways deflection sets the body's angular velocity about world up from a
// bounded, smoothed turn per physics step (the turn's degrees are used as radians per second, so
// about 2.5 with the defaults at full deflection); forward or backward deflection sets the ground
// speed along the body's facing. On release the body stops (a fall in the air is kept) and the
// ground probe is refreshed.
//
// In a scene or prefab file:
//   {
//     "type": "ThirdPersonMovement",
//     "fields": {
//       "_thirdPersonControl": {"ref": "tankControl"},
//       "_body": {"ref": "tankBody"},
//       "_speedFactor": {
//         "keys": [
//           {"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
//           {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}
//         ]
//       },
//       "_speed": 3
//     }
//   }
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"
#include "kit/input/ThirdPersonControl.h"

class ThirdPersonMovement : public engine::Behaviour {
    JELLY_COMPONENT(ThirdPersonMovement)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // The result of the ground probe at the last release.
    bool IsGrounded() const { return _grounded; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void OnTap(engine::Vec3 position);
    void OnRelease(engine::Vec3 position);
    void Turn();
    void Walk();

    engine::Ref<ThirdPersonControl> _thirdPersonControl;
    engine::Ref<engine::Rigidbody> _body;
    engine::AnimationCurve _speedFactor;  // of the absolute deflection on one axis, 0..1
    float _speed = 2.0f;                  // world units per second at multiplier 1
    float _rotationSpeed = 35.0f;         // rate constant of the turn smoothing, per second
    float _maxRotateAngle = 5.0f;         // largest turn target per physics step, degrees
    float _groundedLength = 0.3f;
    engine::LayerMask _groundedLayer = engine::LayerMask::Everything();
    bool _grounded = false;
};
