#pragma once
// The components of kit/feedback that scene and prefab files may name.
//
//   engine::ComponentRegistry registry;
//   RegisterKitFeedbackComponents(registry);  // before loading a scene that names them
namespace engine {
class ComponentRegistry;
}

void RegisterKitFeedbackComponents(engine::ComponentRegistry& registry);
