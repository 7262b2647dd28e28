#pragma once
// The components of kit/input that scene and prefab files may name.
//
//   engine::ComponentRegistry registry;
//   RegisterKitInputComponents(registry);  // before loading a scene that names them
namespace engine {
class ComponentRegistry;
}

void RegisterKitInputComponents(engine::ComponentRegistry& registry);
