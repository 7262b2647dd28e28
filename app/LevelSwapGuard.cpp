/*
 * Finds the scene's level copies and, when there are at least two, deactivates those already
 * marked for destruction.
 */
#include "app/LevelSwapGuard.h"

#include <vector>

#include "engine/core/Scene.h"
#include "game/flow/LevelEnvironent.h"

void LevelSwapGuard::BeginFrame() {
    std::vector<LevelEnvironent*> levels;
    scene_.FindObjectsOfType(levels);
    if (levels.size() < 2) return;  // no swap under way
    for (LevelEnvironent* level : levels)
        if (level->gameObject().IsDestroyPending()) level->gameObject().SetActive(false);
}
