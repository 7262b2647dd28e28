/*
 * Adds Animator to the caller's registry; nothing is registered until this function is called.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Add<Animator>();
}

}  // namespace engine
