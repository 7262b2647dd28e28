#pragma once
namespace engine {
class ComponentRegistry;
}

// The game-flow components that scene files may name.
void RegisterGameFlowComponents(engine::ComponentRegistry& registry);
