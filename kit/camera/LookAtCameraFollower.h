#pragma once
// LookAtCameraFollower: eases its object (a camera) toward a goal held at an offset from a target,
// and turns it to look at the target or to a fixed attitude relative to the world.
//
// Goal = follow position + (P · F) · _offset, where the follow position is the target's position
// with unfollowed coordinates taken as 0, F the target's heading (only with _shouldLookAt and
// _followRotationY) and P the relative pitch (about the camera's current right axis) after the
// relative yaw (about world up). The goal is recomputed every frame only with _shouldFollow;
// otherwise once on creation and by UpdatePositionImmediately. Positions in world units.
//
// In a scene or prefab file:
//   {
//     "type": "LookAtCameraFollower",
//     "fields": {
//       "_target": {"ref": "runner"},
//       "_offset": [0, 9],
//       "_shouldFollow": true,
//       "_shouldLookAt": true,
//       "_lookAtOffset": [0, 1]
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

class LookAtCameraFollower : public engine::Behaviour {
    JELLY_COMPONENT(LookAtCameraFollower)
public:
    void Reflect(engine::FieldVisitor& v) override;

    bool ShouldFollow() const { return _shouldFollow; }
    // Recomputes the goal and puts the camera on it; the easing velocity is kept.
    void UpdatePositionImmediately();

    engine::Vec3 MoveToPosition() const { return _moveToPosition; }
    engine::Vec3 MovementSmoothVelocity() const { return _movementSmoothVelocity; }

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdatePosition();
    void UpdateRotation();
    void CalculateMoveToPosition();
    engine::Quat GetRelativeRotation() const;
    engine::Quat GetTargetRotationFactor() const;
    engine::Vec3 GetFollowPosition() const;

    engine::Ref<engine::Transform> _target;
    engine::Vec3 _offset{0, 11, -10};
    float _smoothTime = 0.2f;
    float _maxSpeed = 100.0f;
    bool _shouldFollow = false;
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;
    bool _hasRelativeRotation = false;
    engine::Vec2 _relativeAngles{0, 0};  // x: pitch about the camera's right; y: yaw about world up
    bool _shouldLookAt = false;
    engine::Vec3 _lookAtOffset{0, 0, 0};
    bool _followRotationY = false;
    engine::Vec3 _movementSmoothVelocity{0, 0, 0};
    engine::Vec3 _moveToPosition{0, 0, 0};
};
