/*
 * Carries play from stored progress into a running level and back to the store. Awake restores the
 * index and subscribes to the outcome detector. A load removes the old copy, checks the chosen
 * template, copies it, hands its board to the rotation handler and lets input in; a template that
 * fails the check sends play back to the first level. The detector's events come back through the
 * handlers here, which relay them, and a win stores the next index.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelCheck.h"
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
    // One missing helper is enough to look up all three again, since the subscriptions below go
    // through the detector at once.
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
    // At the bound the index stays put and the load still happens.
    if (_currentLevelIndex < kMaxLevelIndex) ++_currentLevelIndex;
    LoadLevel(_currentLevelIndex);
}

void LevelManager::LoadLevel(int levelIndex) {
    std::string fault;
    // Success leaves _currentLevelIndex alone, so a direct call with another index does not move
    // the player's progress.
    if (TryLoad(levelIndex, fault)) return;
    // A level file is read when its level is first loaded: a bad one shows here, and again on
    // every launch if the stored progress kept pointing at it. Play goes back to the first
    // level, and the store says so at once.
    const std::string line = levelIndex == 0 ? fault + " (level 1 cannot start)"
                                             : fmt::format("{} (level {} cannot start; going back to level 1)",
                                                           fault, levelIndex + 1);
    engine::log::Error(line);
    // Keeps the first failure of the run; later ones go to the log alone.
    if (_brokenLevelFault.empty()) _brokenLevelFault = line;
    engine::SettingsStore& store = engine::SettingsStore::Global();
    store.SetInt(CurrentLevelKey, 0);
    (void)store.Save();
    _currentLevelIndex = 0;
    // Calls TryLoad and not LoadLevel, so a broken first level ends here instead of recursing. If
    // level 0 was the one that failed, it is not tried again.
    if (levelIndex != 0 && !TryLoad(0, fault)) engine::log::Errorf("{} (level 1 cannot start)", fault);
}

std::string LevelManager::CheckTemplate(const LevelData& level, int levelIndex) {
    std::string error;
    const engine::Transform* root = level.levelTemplate.Get(&error);
    std::string file = level.levelTemplate.DisplayPath();
    if (file.empty()) file = "level " + std::to_string(levelIndex + 1);
    // With a path the error stands as it is; without one it gets the name worked out above, so
    // index 4 with no display path reads "level 5: ...".
    if (!root) return level.levelTemplate.path().empty() ? file + ": " + error : error;
    // Files are held to the whole contract; a template made in code only needs its board.
    if (!level.levelTemplate.path().empty())
        if (const engine::FieldFault f = CheckLevelTemplate(root->gameObject(), file))
            return (f.ownFile ? "" : file + ": " + f.field + ": ") + f.fault;
    const auto* environment = root->gameObject().GetComponent<LevelEnvironent>();
    if (!environment || !environment->rotationTarget)
        return file + ": its template has no LevelEnvironent naming a board";
    return {};
}

bool LevelManager::TryLoad(int levelIndex, std::string& fault) {
    // The old level goes before the new template is checked, so after a failure neither is in
    // play.
    DeleteOldLevelAssets();
    _loadedLevelData = &_levelDataProvider->GetLevelData(levelIndex);
    fault = CheckTemplate(*_loadedLevelData, levelIndex);
    if (!fault.empty()) return false;
    // The check above has proved that the template, its LevelEnvironent and its rotationTarget
    // exist, which is why the next lines use them without testing.
    engine::Transform* root = _levelLoader->LoadLevel(_loadedLevelData->levelTemplate.Get());
    _levelCompleteDetector->Init(*_loadedLevelData);
    _rotationHandler->SetRotationTarget(root->gameObject().GetComponent<LevelEnvironent>()->rotationTarget);
    _rotationHandler->EnableInput(true);
    SkipButtonShowEvent(false);
    // The detector accepts one outcome per Reset; this last step lets the new level report its
    // own.
    _levelCompleteDetector->Reset();
    return true;
}

void LevelManager::DeleteOldLevelAssets() {
    _levelLoader->UnloadCurrentLevel();
    _levelCompleteDetector->Reset();
}

void LevelManager::OnLevelCompleted() {
    // Winning at index 4 stores 5, while _currentLevelIndex stays 4 until LoadNextLevel raises it.
    const int next = std::min(_currentLevelIndex + 1, kMaxLevelIndex);
    engine::SettingsStore::Global().SetInt(CurrentLevelKey, next);
    LevelUpEvent(next);
}

void LevelManager::OnLevelProgressUpdate(float ratio) {
    LevelProgressUpdateEvent(ratio);
    // Turning stops once the outcome is known, here and on a loss; the next successful TryLoad
    // allows it again.
    _rotationHandler->EnableInput(false);
}

void LevelManager::OnLevelFailed() {
    LevelFailedEvent();
    _rotationHandler->EnableInput(false);
}
