#pragma once
// ParticleExtension: plays an effect on its own, so it outlives whatever it was attached to.
#include "engine/render/ParticleSystem.h"

class ParticleExtension {
public:
    // Detaches the effect from its parent (world placement kept), plays it with its children and
    // destroys its object `destroyDuration` seconds of scaled time later.
    static void PlayDetached(engine::ParticleSystem& particleSystem, float destroyDuration = 2);
};
