#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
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
    // Only a damaged store holds a negative index (play then starts over at the first level) or
    // one past the bound (play goes on at the bound).
    _currentLevelIndex = std::clamp(engine::SettingsStore::Global().GetInt(CurrentLevelKey, 0), 0, kMaxLevelIndex);
    _levelCompleteDetector->LevelCompletedEvent.Subscribe(this, &LevelManager::OnLevelCompleted);
    _levelCompleteDetector->LevelProgressUpdateEvent.Subscribe(this, &LevelManager::OnLevelProgressUpdate);
    _levelCompleteDetector->LevelFailedEvent.Subscribe(this, &LevelManager::OnLevelFailed);
}

void LevelManager::SetRotationHandler(RotationHandler* handler) {
    _rotationHandler = handler;
}

void LevelManager::LoadNextLevel() {
    if (_currentLevelIndex < kMaxLevelIndex) ++_currentLevelIndex;
    LoadLevel(_currentLevelIndex);
}

void LevelManager::LoadLevel(int levelIndex) {
    if (TryLoad(levelIndex)) return;
    // Level files are checked when read, so only a template changed since then gets here. The
    // stored progress must not point at it, or every launch would stop at the same place: play
    // goes back to the first level, and the store says so at once.
    engine::log::Errorf("level {} cannot start (its template has no LevelEnvironent naming a board); "
                        "going back to level 1", levelIndex + 1);
    engine::SettingsStore& store = engine::SettingsStore::Global();
    store.SetInt(CurrentLevelKey, 0);
    (void)store.Save();
    _currentLevelIndex = 0;
    if (levelIndex != 0) TryLoad(0);
}

bool LevelManager::TryLoad(int levelIndex) {
    DeleteOldLevelAssets();
    _loadedLevelData = &_levelDataProvider->GetLevelData(levelIndex);
    const engine::Transform* levelTemplate = _loadedLevelData->levelTemplate.Get();
    const auto* environment = levelTemplate ? levelTemplate->gameObject().GetComponent<LevelEnvironent>() : nullptr;
    if (!environment || !environment->rotationTarget) return false;
    engine::Transform* root = _levelLoader->LoadLevel(_loadedLevelData->levelTemplate);
    _levelCompleteDetector->Init(*_loadedLevelData);
    _rotationHandler->SetRotationTarget(root->gameObject().GetComponent<LevelEnvironent>()->rotationTarget);
    _rotationHandler->EnableInput(true);
    SkipButtonShowEvent(false);
    _levelCompleteDetector->Reset();
    return true;
}

void LevelManager::DeleteOldLevelAssets() {
    _levelLoader->UnloadCurrentLevel();
    _levelCompleteDetector->Reset();
}

void LevelManager::OnLevelCompleted() {
    const int next = std::min(_currentLevelIndex + 1, kMaxLevelIndex);
    engine::SettingsStore::Global().SetInt(CurrentLevelKey, next);
    LevelUpEvent(next);
}

void LevelManager::OnLevelProgressUpdate(float ratio) {
    LevelProgressUpdateEvent(ratio);
    _rotationHandler->EnableInput(false);
}

void LevelManager::OnLevelFailed() {
    LevelFailedEvent();
    _rotationHandler->EnableInput(false);
}
