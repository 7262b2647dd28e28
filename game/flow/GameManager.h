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
    engine::Event<int> LevelStartEvent;
    engine::Event<int> LevelFailEvent;
    engine::Event<int> LevelRestartEvent;
    engine::Event<int> LevelCompletedEvent;

    // Nothing is set from files; the managers it wires together must be there.
    void Reflect(engine::FieldVisitor& v) override;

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

    engine::Ref<UIController> _uiController;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _isGameStarted = false;
};
