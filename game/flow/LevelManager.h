#pragma once
// Keeps the index of the level being played, stores progress under "CurrentLevel", loads levels
// and relays the outcome detector's notices to the game manager.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/flow/LevelData.h"

class LevelLoader;
class LevelDataProvider;
class LevelCompleteDetector;
class RotationHandler;

class LevelManager final : public engine::Singleton<LevelManager> {
    JELLY_COMPONENT(LevelManager)
public:
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    // The highest index play reaches: past the authored list every index is a random level, and
    // a bound keeps the shown number (index + 1) and the stored one from overflowing.
    static constexpr int kMaxLevelIndex = 999'999'999;

    engine::Event<int> LevelUpEvent;              // on a win, with the next level's index
    engine::Event<float> LevelProgressUpdateEvent;  // the win's final progress
    engine::Event<> LevelFailedEvent;
    engine::Event<bool> SkipButtonShowEvent;

    void Reflect(engine::FieldVisitor& v) override;
    // What the editor does when the settings change: the three helpers sit on this object.
    void OnValidate() override;

    int CurrentLevelIndex() const { return _currentLevelIndex; }
    // The level number shown to the player.
    int GetCurrentLevel() const { return _currentLevelIndex + 1; }

    void LoadCurrentLevel() { LoadLevel(_currentLevelIndex); }
    void LoadNextLevel();
    void LoadLevel(int levelIndex);
    void ShowSkipButton() { SkipButtonShowEvent(true); }
    void SetRotationHandler(RotationHandler* handler);
    // Why the first level that failed to start in this run could not (its file bad, or the
    // level contract broken), as one line naming the file; empty while every level has started.
    const std::string& brokenLevelFault() const { return _brokenLevelFault; }

    // The first fault of `level`'s template, built now if it was not yet: its file unreadable or
    // the level contract (LevelCheck.h) broken; one line naming the file. Empty when it can start.
    static std::string CheckTemplate(const LevelData& level, int levelIndex);

protected:
    void Awake() override;  // replaces the base: found by the Instance lookup

private:
    void OnLevelCompleted();
    void OnLevelProgressUpdate(float ratio);
    void OnLevelFailed();
    void DeleteOldLevelAssets();
    // Loads the entry for `levelIndex`; false, with nothing loaded and `fault` set, when it
    // cannot start.
    bool TryLoad(int levelIndex, std::string& fault);

    engine::Ref<LevelLoader> _levelLoader;
    engine::Ref<LevelDataProvider> _levelDataProvider;
    engine::Ref<LevelCompleteDetector> _levelCompleteDetector;
    engine::Ref<RotationHandler> _rotationHandler;
    const LevelData* _loadedLevelData = nullptr;
    int _currentLevelIndex = 0;
    std::string _brokenLevelFault;  // per run, never stored
};
