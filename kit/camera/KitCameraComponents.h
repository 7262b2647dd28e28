#pragma once
// The components of kit/camera that scene and prefab files may name.
//
//   engine::ComponentRegistry registry;
//   RegisterKitCameraComponents(registry);  // before loading a scene that names them
namespace engine {
class ComponentRegistry;
}

void RegisterKitCameraComponents(engine::ComponentRegistry& registry);
