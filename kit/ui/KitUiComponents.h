#pragma once
// The components of kit/ui that scene and prefab files may name.
//
//   engine::ComponentRegistry registry;
//   RegisterKitUiComponents(registry);  // before loading a scene that names them
namespace engine {
class ComponentRegistry;
}

void RegisterKitUiComponents(engine::ComponentRegistry& registry);
