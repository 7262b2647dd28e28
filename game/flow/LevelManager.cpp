#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/platform/SettingsStore.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelLoader.h"
#include "game/jelly/RotationHandler.h"

using engine::Field;

void LevelManager::Reflect(engine::FieldVisitor& v) {
    Field(v, "_levelLoader", _levelLoader);
    Field(v, "_levelDataProvider", _levelDataProvider);
    Field(v, "_levelCompleteDetector", _levelCompleteDetector);
    Field(v, "_rotationHandler", _rotationHandler, engine::kRequired);
    engine::Companion<LevelLoader>(v);
    engine::Companion<LevelDataProvider>(v);
    engine::Companion<LevelCompleteDetector>(v);
}

void LevelManager::OnValidate() {
    _levelLoader = GetComponent<LevelLoader>();
    _levelDataProvider = GetComponent<LevelDataProvider>();
    _levelCompleteDetector = GetComponent<LevelCompleteDetector>();
}

void LevelManager::Awake() {
    if (!_levelLoader || !_levelDataProvider || !_levelCompleteDetector) OnValidate();
    // Only a damaged store holds a negative index; play then starts over at the first level.
    _currentLevelIndex = std::max(0, engine::SettingsStore::Global().GetInt(CurrentLevelKey, 0));
    _levelCompleteDetector->LevelCompletedEvent.Subscribe(this, &LevelManager::OnLevelCompleted);
    _levelCompleteDetector->LevelProgressUpdateEvent.Subscribe(this, &LevelManager::OnLevelProgressUpdate);
    _levelCompleteDetector->LevelFailedEvent.Subscribe(this, &LevelManager::OnLevelFailed);
}

void LevelManager::LoadNextLevel() {
    ++_currentLevelIndex;
    LoadLevel(_currentLevelIndex);
}

void LevelManager::LoadLevel(int levelIndex) {
    DeleteOldLevelAssets();
    _loadedLevelData = &_levelDataProvider->GetLevelData(levelIndex);
    engine::Transform* root = _levelLoader->LoadLevel(_loadedLevelData->levelTemplate);
    _levelCompleteDetector->Init(*_loadedLevelData);
    _rotationHandler->SetRotationTarget(root->gameObject().GetComponent<LevelEnvironent>()->rotationTarget);
    _rotationHandler->EnableInput(true);
    SkipButtonShowEvent(false);
    _levelCompleteDetector->Reset();
}

void LevelManager::DeleteOldLevelAssets() {
    _levelLoader->UnloadCurrentLevel();
    _levelCompleteDetector->Reset();
}

void LevelManager::OnLevelCompleted() {
    engine::SettingsStore::Global().SetInt(CurrentLevelKey, _currentLevelIndex + 1);
    LevelUpEvent(_currentLevelIndex + 1);
}

void LevelManager::OnLevelProgressUpdate(float ratio) {
    LevelProgressUpdateEvent(ratio);
    _rotationHandler->EnableInput(false);
}

void LevelManager::OnLevelFailed() {
    LevelFailedEvent();
    _rotationHandler->EnableInput(false);
}
