#pragma once
// AnalyticsManager: the one place analytics handlers listen to. It relays the game manager's
// level starts, completions and failures as its own events, with the same zero-based level index.
// Restarts are not relayed.
//
// In a scene or prefab file:
//   {"type": "AnalyticsManager", "fields": {"_gameManager": {"ref": "..."}}}
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kit/feedback/ILevelEventSource.h"

namespace AmbrelGames {

class AnalyticsManager final : public engine::Component {
    JELLY_COMPONENT(AnalyticsManager)
public:
    engine::Event<int> LevelStartEvent;
    engine::Event<int> LevelFailedEvent;
    engine::Event<int> LevelCompletedEvent;

    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_gameManager", _gameManager, engine::kRequired); }

protected:
    void Start() override;

private:
    void OnGameStart(int startedLevel) { LevelStartEvent.Invoke(startedLevel); }
    void OnGameFailed(int failedLevel) { LevelFailedEvent.Invoke(failedLevel); }
    void OnGameComplete(int completedLevel) { LevelCompletedEvent.Invoke(completedLevel); }

    // The scene's game manager.
    engine::Ref<ILevelEventSource> _gameManager;
};

}  // namespace AmbrelGames
