#pragma once
// The contract every level keeps, checked when its level is first loaded (LevelManager), by
// jelly --check-levels for the whole list, and by tools that look at level files on their own. A level file is a prefab whose root object holds:
//   - LevelEnvironent, whose rotationTarget is the board: a Rigidbody2D inside this level;
//   - JelliesManager, with at least one JellyController below the root (each jelly is a copy of
//     prefabs/jelly.json; the population counts every jelly under it when the level starts);
// and every ThornController rides on the board (sits inside the board's object), so turning the
// board turns the thorns. Bombs and eyes may sit anywhere in the level.
#include <string>

#include "engine/core/Fields.h"

namespace engine {
class GameObject;
}

// The first way `root`, the template built from `file`, breaks the contract: a fault that names
// `file` and the JSON path, and says how to mend it. Empty when the level keeps it.
engine::FieldFault CheckLevelTemplate(const engine::GameObject& root, const std::string& file);
