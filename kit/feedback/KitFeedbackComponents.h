#pragma once
// The components of kit/feedback that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterKitFeedbackComponents(engine::ComponentRegistry& registry);
