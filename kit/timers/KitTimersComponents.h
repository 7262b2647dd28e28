#pragma once
// The components of kit/timers that scene and prefab files may name.
//
//   engine::ComponentRegistry registry;
//   RegisterKitTimersComponents(registry);  // before loading a scene that names them
namespace engine {
class ComponentRegistry;
}

void RegisterKitTimersComponents(engine::ComponentRegistry& registry);
