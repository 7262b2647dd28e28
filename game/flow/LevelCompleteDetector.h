#pragma once
// Decides, once per level, whether it is won or lost: the first outcome reported while the game
// runs is accepted, everything after it is ignored until the next Reset.
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/flow/LevelData.h"

class GameManager;

class LevelCompleteDetector final : public engine::Singleton<LevelCompleteDetector> {
    JELLY_COMPONENT(LevelCompleteDetector)
public:
    engine::Event<float> LevelProgressUpdateEvent;
    engine::Event<> LevelCompletedEvent;
    engine::Event<> LevelFailedEvent;

    void Reflect(engine::FieldVisitor& v) override;

    // A win, with the level's progress at that moment.
    void OnProgressUpdated(float progress);
    // A loss: a bomb touched a thorn.
    void OnWrongAction();
    void Reset();
    void Init(const LevelData& levelData);

    // Developer entries: raise their event whatever the state, latches untouched.
    void TestFailEvent() { LevelFailedEvent(); }
    void TestCompleteEvent() { LevelCompletedEvent(); }
    void TestProgressEvent() { LevelProgressUpdateEvent(0.5f); }

    bool IsGameWon() const { return _isGameWon; }
    bool IsGameLost() const { return _isGameLost; }

protected:
    void Awake() override {}  // found by the first Instance lookup instead

private:
    bool GameStarted();

    engine::Ref<GameManager> _gameManager;
    bool _isGameLost = false;
    bool _isGameWon = false;
};
