/*
 * Makes an eye watch a point in the level. Update counts time and lets PickTarget renew the point,
 * then FollowEnemyDirection splits the offset to it into direction and distance, from which
 * ChangePositionAndDirection turns and slides the eye by a fraction per frame. Awake and Start
 * record the resting place these steps measure from. A hit disables the component while a tween
 * sequence plays, and the end of the sequence enables it again.
 */
#include "game/jelly/EyesController.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"

using engine::Field;
using engine::Vec3;

void EyesController::Reflect(engine::FieldVisitor& v) {
    Field(v, "_eye", _eye, engine::kRequired);
    Field(v, "_pupil", _pupil);
    Field(v, "_useJoystickDirection", _useJoystickDirection);
    Field(v, "_lookToTargetFactor", _lookToTargetFactor);
    Field(v, "_moveTowardsTargetFactor", _moveTowardsTargetFactor);
    Field(v, "_jelliesManager", _jelliesManager);
    Field(v, "_defaultTargetTransform", _defaultTargetTransform);
    Field(v, "_lookVector", _lookVector);
    Field(v, "_isForceDisabled", _isForceDisabled);
}

void EyesController::Awake() {
    // Taken once, so the eye's own sliding does not shift the plane that PickTarget aims at.
    _eyePosZ = _eye->position().z;
}

void EyesController::Start() {
    _eyeLocalPosition = _eye->localPosition();
    if (engine::Camera* main = engine::Camera::Main()) _cameraTransform = &main->transform();
}

void EyesController::Update() {
    if (_isForceDisabled) return;
    _timer += engine::Time::DeltaTime();
    if (_timer >= kPickInterval) {
        _timer = 0;
        PickTarget();
    }
    FollowEnemyDirection();
}

void EyesController::PickTarget() {
    auto* jellies = _jelliesManager ? &_jelliesManager->Jellies() : nullptr;
    if (jellies && !jellies->empty()) {
        const int k = engine::Random::Default().Range(0, static_cast<int>(jellies->size()));
        // The position is copied, so a jelly that moves is not followed until the next pick. An
        // empty reference keeps the previous point; the camera is for an empty list.
        if (JellyController* jelly = (*jellies)[static_cast<std::size_t>(k)].Get()) {
            const Vec3 p = jelly->transform().position();
            _targetTransform = &jelly->transform();
            // Just in front of the eye's own plane, so the look stays a shallow turn.
            _targetPos = Vec3(p.x, p.y, _eyePosZ - 0.2f);
        }
        return;
    }
    _targetTransform = _cameraTransform;
    if (_cameraTransform) _targetPos = _cameraTransform->position();
}

void EyesController::FollowEnemyDirection() {
    const Vec3 d = _targetPos - _eye->position();
    const float m = glm::length(d);
    // A point at the eye itself has no direction; zero avoids dividing by a length near zero.
    const Vec3 u = m > engine::kDirectionEpsilon ? d / m : Vec3(0);
    // With factor 1 and look vector (0, 0, -1), an offset of (3, 0, -0.2) gives the look direction
    // (3, 0, -1.2).
    ChangePositionAndDirection(u * m * _lookToTargetFactor + _lookVector, u, m);
}

void EyesController::ChangePositionAndDirection(Vec3 lookAtDirection, Vec3 targetDirection,
                                                float joystickForceFactor) {
    engine::Transform& eye = *_eye;
    eye.SetForward(engine::Slerp(eye.forward(), lookAtDirection, kTurnFraction));

    const float k = _moveTowardsTargetFactor * joystickForceFactor;
    // Measured from the resting place: factor 0.05 at distance 4 puts the goal 0.2 away, and from
    // rest the first frame covers 0.02. Factor 0 holds the eye at rest.
    const Vec3 goal = targetDirection * k + _eyeLocalPosition;
    const Vec3 local = eye.localPosition();
    eye.SetLocalPosition(local + (goal - local) * kSlideFraction);
}

void EyesController::OnBallHit() {
    SetEnabled(false);
    // A second hit replaces the running sequence, whose end would otherwise enable the eye midway
    // through the new one.
    if (_ballHitSequence.IsActive()) _ballHitSequence.Kill(false);

    engine::Vec2 v = engine::Random::Default().InsideUnitCircle();
    v = glm::length(v) > engine::kDirectionEpsilon ? glm::normalize(v) : engine::Vec2(0);
    // Against the -1 in z, a sideways length of 0.8 leans about 39 degrees off the axis.
    v *= 0.8f;
    const engine::Quat r = engine::FromToRotation(_eye->forward(), Vec3(v.x, v.y, -1));

    _ballHitSequence = engine::tween::Of(*this).NewSequence();
    _ballHitSequence.Append(engine::tween::LocalRotateQuaternion(*_eye, r, kHitTurnDuration))
        .AppendInterval(kHitPause)
        .OnComplete([this] { SetEnabled(true); })
        .SetLink(*this);
}

void EyesController::OnDestroy() {
    // The completion callback holds this object's pointer, so the sequence must not outlive it.
    if (_ballHitSequence.IsActive()) _ballHitSequence.Kill(false);
}
