/*
 * Unparents a particle system so that it no longer goes away with its former parent, and leaves
 * its removal to the scene's delayed Destroy.
 */
#include "kit/utils/ParticleExtension.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void ParticleExtension::PlayDetached(engine::ParticleSystem& particleSystem, float destroyDuration) {
    particleSystem.transform().SetParent(nullptr, true);
    particleSystem.Play();
    particleSystem.scene().Destroy(particleSystem.gameObject(), destroyDuration);
}
