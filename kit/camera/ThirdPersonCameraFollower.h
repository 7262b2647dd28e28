#pragma once
// ThirdPersonCameraFollower: a chase camera, stepped late in the frame after the character moved.
//
// It sits at anchor + N · _offset, where the anchor is the target's position shifted by _shift in
// the target's own axes and N a remembered heading that moves _rotationalFollow of the way toward
// the target's rotation each frame. The goal height is held within [target y + min, target y + max]
// of _minMaxY. Position eases per axis (x and z with _smoothDampXZ, y with _smoothDampY); rotation
// turns toward the point _lookAtOffset above the anchor, heading fast (_rotationSpeedXZ) and the
// rest slower (_rotationSpeedY), both rate constants per second.
//
// In a scene or prefab file:
//   {
//     "type": "ThirdPersonCameraFollower",
//     "enabled": false,
//     "fields": {
//       "_target": {"ref": "tank"},
//       "_offset": [0, 3.5],
//       "_minMaxY": {"min": 1.5, "max": 6},
//       "_lookAtOffset": 1
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "kit/utils/FloatRange.h"

class ThirdPersonCameraFollower : public engine::Behaviour {
    JELLY_COMPONENT(ThirdPersonCameraFollower)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // Back to the pose of creation, with the remembered rotation set to the target's and no
    // smoothing velocity. A target must be set.
    void Reset();
    // Follows another target from where the camera is; nothing else is reset.
    void UpdateTarget(engine::Transform* targetTransform) { _target = targetTransform; }

    engine::Quat NewTargetRotation() const { return _newTargetRotation; }
    engine::Vec3 Velocity() const { return _velocity; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Follow();

    engine::Ref<engine::Transform> _target;
    engine::Vec3 _offset{0, 0, 0};
    engine::Vec3 _shift{0, 0, 0};
    FloatRange _minMaxY{0, 0};
    float _lookAtOffset = 0;
    float _smoothDampXZ = 0.1f;
    float _smoothDampY = 0.2f;
    float _rotationalFollow = 0.5f;  // per frame, not scaled by time
    float _rotationSpeedXZ = 55.0f;
    float _rotationSpeedY = 10.0f;
    engine::Quat _newTargetRotation{1, 0, 0, 0};
    engine::Vec3 _velocity{0, 0, 0};
    engine::Vec3 _initialPosition{0, 0, 0};
    engine::Quat _initialRotation{1, 0, 0, 0};
};
