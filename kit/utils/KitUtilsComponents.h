#pragma once
// The components of kit/utils that scene and prefab files may name, and the members they mark
// for editor tooling (EditorMarkers).
namespace engine {
class ComponentRegistry;
}

void RegisterKitUtilsComponents(engine::ComponentRegistry& registry);
