#pragma once
// The components of engine/animation that scene and prefab files may name.
namespace engine {
class ComponentRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);
}  // namespace engine
