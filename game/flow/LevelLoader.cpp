#include "game/flow/LevelLoader.h"

#include "engine/core/Scene.h"

engine::Transform* LevelLoader::LoadLevel(const engine::Transform* levelTemplate) {
    if (!levelTemplate) return nullptr;
    engine::GameObject& copy = scene().Instantiate(levelTemplate->gameObject(), _levelContainer.Get());
    copy.transform().SetLocalPosition({0, 0, 0});
    return &copy.transform();
}

void LevelLoader::UnloadCurrentLevel() {
    if (!_levelContainer || _levelContainer->childCount() == 0) return;
    // Loads come from the frame's per-frame work, after its physics steps: the old copy is gone
    // at the end of the frame, before it could meet the new one in a step.
    scene().Destroy(_levelContainer->GetChild(0)->gameObject());
}
