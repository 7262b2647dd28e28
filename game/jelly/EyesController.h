#pragma once
// An eye of the level that watches the jellies: every 2 seconds it picks a random jelly of its
// population to look at (the camera once none is left), and every frame it turns a fifth of the
// way toward that point and slides a tenth of the way toward an offset in its direction.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

class JelliesManager;

class EyesController final : public engine::Behaviour {
    JELLY_COMPONENT(EyesController)
public:
    static constexpr float kPickInterval = 2.0f;  // seconds between target picks
    static constexpr float kTurnFraction = 0.2f;  // of the way to the look direction, per frame
    static constexpr float kSlideFraction = 0.1f;
    static constexpr float kHitTurnDuration = 0.5f;
    static constexpr float kHitPause = 1.2f;

    void Reflect(engine::FieldVisitor& v) override;

    void SetForceDisabled(bool isForceDisabled) { _isForceDisabled = isForceDisabled; }
    // One step of turning and sliding toward the watched point.
    void FollowEnemyDirection();
    // The eye rolls to a random direction, pauses, and watches again 1.7 s later.
    void OnBallHit();

    engine::Vec3 targetPosition() const { return _targetPos; }
    engine::Transform* targetTransform() const { return _targetTransform.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PickTarget();
    void ChangePositionAndDirection(engine::Vec3 lookAtDirection, engine::Vec3 targetDirection,
                                    float joystickForceFactor);

    engine::Ref<engine::Transform> _eye;
    engine::Ref<engine::Transform> _pupil;
    bool _useJoystickDirection = true;
    float _lookToTargetFactor = 1;
    // World units of slide per world unit of distance to the target.
    float _moveTowardsTargetFactor = 0;
    engine::Ref<JelliesManager> _jelliesManager;
    engine::tween::Sequence _ballHitSequence;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Vec3 _eyeLocalPosition{0, 0, 0};
    engine::Ref<engine::Transform> _defaultTargetTransform;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vec3 _lookVector{0, 0, -1};
    bool _isForceDisabled = false;
    engine::Vec3 _targetPos{0, 0, 0};
    float _timer = 0;
    float _eyePosZ = 0;
};
