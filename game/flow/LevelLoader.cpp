#include "game/flow/LevelLoader.h"

#include "engine/core/Scene.h"

engine::Transform* LevelLoader::LoadLevel(const engine::Ref<engine::Transform>& levelTemplate) {
    if (!levelTemplate) return nullptr;
    engine::GameObject& copy = scene().Instantiate(levelTemplate->gameObject(), _levelContainer.Get());
    copy.transform().SetLocalPosition({0, 0, 0});
    return &copy.transform();
}

void LevelLoader::UnloadCurrentLevel() {
    if (!_levelContainer || _levelContainer->childCount() == 0) return;
    // The old copy stays under the container until the end of the frame, but it must not take
    // part in the physics steps still to come: its board, jellies and bombs would collide with
    // the new level's and decide it before the player has touched it.
    engine::GameObject& old = _levelContainer->GetChild(0)->gameObject();
    old.SetActive(false);
    scene().Destroy(old);
}
