#pragma once
// The components of kit/utils that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterKitUtilsComponents(engine::ComponentRegistry& registry);
