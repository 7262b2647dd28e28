#pragma once
// HumanoidAnimationController: feeds the Animator on its object with the character's speed
// ("Speed", world units per second) every frame and fires its "Dancing", "Death" and "Moving"
// triggers on request. Speed comes from _body's velocity when a body is set, else from how far
// the object moved since the last frame.
//
// In a scene or prefab file:
//   {"type": "HumanoidAnimationController", "fields": {"_body": {"ref": "tankBody"}}}
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics3d/Rigidbody.h"

class HumanoidAnimationController : public engine::Behaviour {
    JELLY_COMPONENT(HumanoidAnimationController)
public:
    static inline const int DancingParameterId = engine::Animator::StringToHash("Dancing");
    static inline const int DeathParameterId = engine::Animator::StringToHash("Death");
    static inline const int MovingParameterId = engine::Animator::StringToHash("Moving");
    static inline const int SpeedParameterId = engine::Animator::StringToHash("Speed");

    void Reflect(engine::FieldVisitor& v) override;

    void PlayDancing();
    void PlayDeath();
    void PlayIdle();

    float speed() const { return _speed; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> _body;
    float _speed = 0;
    engine::Ref<engine::Animator> _animator;
    engine::Vec3 _previousPosition{0, 0, 0};
};
