#pragma once
// SimpleCameraFollower: eases its object toward the target's position (unfollowed coordinates
// taken as 0) plus a fixed world offset. It never turns its object.
//
// In a scene or prefab file:
//   {
//     "type": "SimpleCameraFollower",
//     "enabled": false,
//     "fields": {"_target": {"ref": "runner"}, "_offset": [0, 14]}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

class SimpleCameraFollower : public engine::Behaviour {
    JELLY_COMPONENT(SimpleCameraFollower)
public:
    void Reflect(engine::FieldVisitor& v) override;

    bool ShouldFollow() const { return _shouldFollow; }
    // Recomputes the goal and puts the camera on it; the easing velocity is kept.
    void UpdatePositionImmediately();
    engine::Vec3 MoveToPosition() const { return _moveToPosition; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CalculateMoveToPosition();

    engine::Ref<engine::Transform> _target;
    engine::Vec3 _offset{0, 11, -10};  // world units, not turned
    float _smoothTime = 0.2f;
    float _maxSpeed = 100.0f;
    bool _shouldFollow = true;
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;
    engine::Vec3 _smoothVelocity{0, 0, 0};
    engine::Vec3 _moveToPosition{0, 0, 0};
};
