#pragma once
// The components of kit/timers that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterKitTimersComponents(engine::ComponentRegistry& registry);
