/*
 * Connects each game event to the method that re-raises it when Start runs, so _gameManager must
 * be set by then.
 */
#include "kit/feedback/AnalyticsManager.h"

namespace AmbrelGames {

void AnalyticsManager::Start() {
    ILevelEventSource& game = *_gameManager;
    game.LevelStartEvents().Subscribe(this, &AnalyticsManager::OnGameStart);
    game.LevelCompletedEvents().Subscribe(this, &AnalyticsManager::OnGameComplete);
    game.LevelFailEvents().Subscribe(this, &AnalyticsManager::OnGameFailed);
}

}  // namespace AmbrelGames
