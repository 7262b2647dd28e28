/*
 * Each frame this turns the character's motion into a single Animator float, and it passes
 * animation requests on as triggers. Awake fetches the Animator that Update and the trigger
 * methods then use without checking.
 */
#include "kit/input/HumanoidAnimationController.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

void HumanoidAnimationController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_body", _body);
    engine::Field(v, "_speed", _speed);
    engine::Field(v, "_animator", _animator);
    engine::Companion<engine::Animator>(v);
    engine::Field(v, "_previousPosition", _previousPosition);
}

void HumanoidAnimationController::Awake() {
    _animator = GetComponent<engine::Animator>();
    assert(_animator && "HumanoidAnimationController needs an Animator on its object");
    // Starting from the current position keeps the first frame without a body from measuring a
    // jump from the origin.
    _previousPosition = transform().position();
}

void HumanoidAnimationController::Update() {
    float speed = 0.0f;
    if (_body) {
        // This is the full 3D length, so falling counts as speed too.
        speed = glm::length(_body->velocity());
    } else {
        const engine::Vec3 p = transform().position();
        const float dt = engine::Time::DeltaTime();
        // A paused frame has no time to measure a speed over.
        speed = dt > 0.0f ? engine::Distance(_previousPosition, p) / dt : 0.0f;
        // Stored in paused frames as well, so a move made during a pause does not show up as a
        // burst of speed afterwards. Moving 0.1 units in a 0.02 s frame reads as 5.
        _previousPosition = p;
    }
    _speed = speed;
    _animator->SetFloat(SpeedParameterId, _speed);
}

void HumanoidAnimationController::PlayDancing() {
    _animator->SetTrigger(DancingParameterId);
}

void HumanoidAnimationController::PlayDeath() {
    _animator->SetTrigger(DeathParameterId);
}

void HumanoidAnimationController::PlayIdle() {
    _animator->SetTrigger(MovingParameterId);
}
