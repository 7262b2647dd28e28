/*
 * Rebuilds the whole label for each number: 7 gives "Lv. 7".
 */
#include "kit/ui/LevelText.h"

#include <string>

void LevelText::SetLevelIndex(int levelIndex) {
    _levelText->SetText(std::string(kPrefix) + std::to_string(levelIndex));
}
