#pragma once
// The components of kit/ui that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterKitUiComponents(engine::ComponentRegistry& registry);
