/*
 * Starts one endless relative tween and does no per-frame work itself. With the defaults the
 * object goes 1 unit along z in 0.6 seconds and back in the next 0.6.
 */
#include "kit/camera/FloatingAnimation.h"

#include "engine/tween/Shortcuts.h"

void FloatingAnimation::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_direction", _direction);
    engine::Field(v, "_easeType", _easeType);
    engine::Field(v, "_moveAmount", _moveAmount);
    engine::Field(v, "_stepDuration", _stepDuration);
}

void FloatingAnimation::Start() {
    engine::tween::LocalMove(transform(), _direction * _moveAmount, _stepDuration)
        .SetRelative()
        .SetEase(_easeType)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}
