#pragma once
// The components of kit/camera that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterKitCameraComponents(engine::ComponentRegistry& registry);
