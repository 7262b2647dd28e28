#pragma once
// Kills the tweens of `target` in the scene's manager without completing them. A scene that has
// never made a tween has none to kill, and is not given a manager for it (files being loaded,
// template holders).
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

inline int KillTweensOf(engine::Scene& scene, const void* target) {
    engine::tween::Tweens* tweens = scene.FindService<engine::tween::Tweens>();
    return tweens ? tweens->Kill(target, false) : 0;
}
