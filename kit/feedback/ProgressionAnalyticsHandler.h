#pragma once
// ProgressionAnalyticsHandler: sends every level start, failure and completion of the analytics
// hub on its own object to the analytics client as a progression event "Level_<index>".
//
// In a scene or prefab file:
//   {"type": "ProgressionAnalyticsHandler"}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/feedback/AnalyticsManager.h"
#include "kit/feedback/IAnalyticsHandler.h"

class ProgressionAnalyticsHandler final : public engine::Component, public IAnalyticsHandler {
    JELLY_COMPONENT(ProgressionAnalyticsHandler)
public:
    // Nothing is set from files; the hub it listens to sits on the same object.
    void Reflect(engine::FieldVisitor& v) override { engine::Companion<AmbrelGames::AnalyticsManager>(v); }

    void OnLevelStart(int startedLevel) override;
    void OnLevelFailed(int failedLevel) override;
    void OnLevelComplete(int completedLevel) override;

protected:
    // Initialises the client, then subscribes to the hub on this object.
    void Start() override;

private:
    static std::string GetLevelId(int level);

    // Found on this object at set-up.
    engine::Ref<AmbrelGames::AnalyticsManager> _analyticsManager;
};
