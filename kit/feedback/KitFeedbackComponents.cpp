/*
 * Adds the feedback component types to the caller's registry, including both AnalyticsManager and
 * the ProgressionAnalyticsHandler that looks it up with GetComponent.
 */
#include "kit/feedback/KitFeedbackComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/feedback/AnalyticsManager.h"
#include "kit/feedback/ProgressionAnalyticsHandler.h"
#include "kit/feedback/RetentionAnalytics.h"
#include "kit/feedback/VibrationManager.h"

void RegisterKitFeedbackComponents(engine::ComponentRegistry& registry) {
    registry.Add<VibrationManager>();
    registry.Add<AmbrelGames::AnalyticsManager>();
    registry.Add<ProgressionAnalyticsHandler>();
    registry.Add<RetentionAnalytics>();
}
