#pragma once
// JoystickMovement: drives a 3D rigid body with a JoystickControl while the pointer is held. Each
// physics step it turns the object a fixed 0.2 of the way toward the stick (outside the dead zone)
// and sets the horizontal velocity to _speed · curve(distance factor) along the stick, leaving the
// vertical velocity to gravity. On release it stops the body (keeping a fall in the air).
//
// In a scene or prefab file:
//   {
//     "type": "JoystickMovement",
//     "fields": {
//       "_joystickControl": {"ref": "stickC"},
//       "_body": {"ref": "runnerBody"},
//       "_speedFactor": {
//         "keys": [
//           {"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
//           {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}
//         ]
//       },
//       "_speed": 4
//     }
//   }
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"
#include "kit/input/JoystickControl.h"

class JoystickMovement : public engine::Behaviour {
    JELLY_COMPONENT(JoystickMovement)
public:
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void OnTap(engine::Vec3 position);
    void OnRelease(engine::Vec3 position);

    engine::Ref<JoystickControl> _joystickControl;
    engine::Ref<engine::Rigidbody> _body;
    engine::AnimationCurve _speedFactor;
    float _speed = 2.0f;           // world units per second at curve value 1
    float _groundedLength = 0.3f;  // ground probe below the feet, world units
    engine::LayerMask _groundedLayer = engine::LayerMask::Everything();
};
