#include "kit/ui/MainPlayerProgressHandler.h"

#include "engine/core/GameObject.h"

void MainPlayerProgressHandler::Awake() {
    // The bar's own flag, whatever its parents: a HUD that starts hidden still names its bar.
    LevelProgressController* fallback = _multiplayerProgressController.Get();
    LevelProgressController* single = _defaultProgressController.Get();
    _currentProgressController.Reset(single && single->gameObject().activeSelf() ? single : fallback);
}
