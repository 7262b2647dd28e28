#pragma once
// The audio component types, for scene and prefab files: AudioSource.
namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
