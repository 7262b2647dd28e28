/*
 * Reports level events from the AnalyticsManager to the global analytics client as progression
 * messages. Start initialises the client before subscribing, so that call comes before the event
 * methods send through it. The three event methods build the id with GetLevelId, so a level's
 * start and its outcome carry the same one.
 */
#include "kit/feedback/ProgressionAnalyticsHandler.h"

#include "engine/platform/AnalyticsClient.h"

void ProgressionAnalyticsHandler::Start() {
    engine::AnalyticsClient::Global().Initialize();
    // This lookup must find the hub, since it is dereferenced on the next line.
    _analyticsManager.Reset(GetComponent<AmbrelGames::AnalyticsManager>());
    AmbrelGames::AnalyticsManager& hub = *_analyticsManager;
    hub.LevelStartEvent.Subscribe(this, &ProgressionAnalyticsHandler::OnLevelStart);
    hub.LevelFailedEvent.Subscribe(this, &ProgressionAnalyticsHandler::OnLevelFailed);
    hub.LevelCompletedEvent.Subscribe(this, &ProgressionAnalyticsHandler::OnLevelComplete);
}

void ProgressionAnalyticsHandler::OnLevelStart(int startedLevel) {
    engine::AnalyticsClient::Global().SendProgression(engine::ProgressionStatus::Start,
                                                      GetLevelId(startedLevel));
}

void ProgressionAnalyticsHandler::OnLevelFailed(int failedLevel) {
    engine::AnalyticsClient::Global().SendProgression(engine::ProgressionStatus::Fail,
                                                      GetLevelId(failedLevel));
}

void ProgressionAnalyticsHandler::OnLevelComplete(int completedLevel) {
    engine::AnalyticsClient::Global().SendProgression(engine::ProgressionStatus::Complete,
                                                      GetLevelId(completedLevel));
}

// The index goes in unchanged: level 0 gives Level_0, and 12 gives Level_12.
std::string ProgressionAnalyticsHandler::GetLevelId(int level) {
    return "Level_" + std::to_string(level);
}
