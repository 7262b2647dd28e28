/*
 * Turns gameplay reports into win or loss events, and ignores reports while play has not started.
 * Whichever outcome comes first blocks the other until Reset clears both flags.
 */
#include "game/flow/LevelCompleteDetector.h"

#include "game/flow/GameManager.h"
#include "game/flow/WinAnimPlayer.h"

void LevelCompleteDetector::Reflect(engine::FieldVisitor& v) { engine::Field(v, "_gameManager", _gameManager); }

bool LevelCompleteDetector::GameStarted() {
    // The scene normally names the game manager; the one scene-wide manager is the same object.
    if (!_gameManager) _gameManager = GameManager::Instance();
    return _gameManager && _gameManager->IsGameStarted();
}

void LevelCompleteDetector::OnProgressUpdated(float progress) {
    if (!GameStarted() || _isGameLost) return;
    LevelProgressUpdateEvent(progress);
    if (WinAnimPlayer* win = WinAnimPlayer::Instance()) win->Play();
    // Set before the event, so a wrong action reported by one of its listeners cannot also lose
    // the level.
    _isGameWon = true;
    LevelCompletedEvent();
}

void LevelCompleteDetector::OnWrongAction() {
    if (!GameStarted() || _isGameWon) return;
    _isGameLost = true;
    LevelFailedEvent();
}

void LevelCompleteDetector::Reset() {
    _isGameLost = false;
    _isGameWon = false;
}

void LevelCompleteDetector::Init(const LevelData&) {}
