#pragma once
namespace engine {
class ComponentRegistry;
}

// The jelly gameplay components that scene and level files may name.
void RegisterGameJellyComponents(engine::ComponentRegistry& registry);
