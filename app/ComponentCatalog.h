#pragma once
// Every component type that scene, prefab and level files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterAllComponents(engine::ComponentRegistry& registry);
