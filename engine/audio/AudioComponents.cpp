/*
 * Adds AudioSource to the given registry; AudioService, a scene service, stays out.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>();
}

}  // namespace engine
