#pragma once
namespace engine {
class ComponentRegistry;
}

// The jelly gameplay components that scene and level files may name, and the jelly skins they
// draw with.
void RegisterGameJellyComponents(engine::ComponentRegistry& registry);
