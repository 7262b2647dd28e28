#pragma once
// The components of kit/utils that scene and prefab files may name, and the members they mark
// for editor tooling (EditorMarkers).
//
//   engine::ComponentRegistry registry;
//   RegisterKitUtilsComponents(registry);  // before loading a scene that names them
namespace engine {
class ComponentRegistry;
}

void RegisterKitUtilsComponents(engine::ComponentRegistry& registry);
