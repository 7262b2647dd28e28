#pragma once
// The components of kit/input that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterKitInputComponents(engine::ComponentRegistry& registry);
