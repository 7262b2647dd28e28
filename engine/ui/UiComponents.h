#pragma once
// The UI's component types, for scene and prefab files: RectTransform, Canvas, CanvasGroup,
// Image, Text, Button, Toggle, Slider.
namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
