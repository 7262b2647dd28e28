/*
 * Gathers scaled frame time and passes it on whole; the test runs before this frame's delta is
 * added, so a step covers time up to the previous frame only.
 */
#include "kit/utils/TweenManualUpdater.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

void TweenManualUpdater::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_interval", _interval);
    engine::Field(v, "_deltaTime", _deltaTime);
}

void TweenManualUpdater::Update() {
    if (_deltaTime > _interval) {
        engine::tween::Tweens::Of(scene()).ManualUpdate(_deltaTime, engine::Time::UnscaledDeltaTime());
        _deltaTime = 0;
    }
    _deltaTime += engine::Time::DeltaTime();
}
