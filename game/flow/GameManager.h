#pragma once
// Runs the game around the levels: wires the screen to the level manager, starts play at the
// first press after frame 30, reacts to wins, losses and the Next and Replay buttons, and plays
// the gameplay's one-shot sounds.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "kit/feedback/ILevelEventSource.h"

class UIController;
class LevelManager;

class GameManager final : public engine::Singleton<GameManager>, public ILevelEventSource {
    JELLY_COMPONENT(GameManager)
public:
    // Stored as 1 once the player's drag first turned the board: the tutorial is not shown again.
    static constexpr const char* TutorialDoneKey = "IsTutorialDone";
    // The level-up popup's line under the praise, by how the level was won.
    static constexpr const char* AllPoppedSubtitle = "Every jelly popped";
    static constexpr const char* SkippedSubtitle = "Level skipped";

    // The win subtitle is set from files; the managers it wires together must be there.
    void Reflect(engine::FieldVisitor& v) override;

    engine::Event<int> LevelStartEvent;
    engine::Event<int> LevelFailEvent;
    engine::Event<int> LevelRestartEvent;
    engine::Event<int> LevelCompletedEvent;

    bool IsGameStarted() const { return _isGameStarted; }
    // One-shot through the manager's own audio source; clips may overlap.
    void PlayAudio(const engine::AudioClip& clip);

    engine::Event<int>& LevelStartEvents() override { return LevelStartEvent; }
    engine::Event<int>& LevelFailEvents() override { return LevelFailEvent; }
    engine::Event<int>& LevelCompletedEvents() override { return LevelCompletedEvent; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnGameStart();
    void OnLoadNextLevel();
    void OnReplay();
    void OnLevelProgressUpdate(float completeRatio);
    void OnLevelUp(int nextLevelIndex);
    void OnGameOver();
    void OnSkipButtonShow(bool isShown);
    void OnDragTurned();

    engine::Ref<UIController> _uiController;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::AudioSource> _audioSource;
    // The popup's subtitle (a canvas text or world label), optional.
    engine::Ref<engine::Component> _winSubtitle;
    bool _isGameStarted = false;
    bool _isTutorialDone = false;
    float _lastProgress = 0;  // the level's, as last relayed: 1 when every jelly popped
};
