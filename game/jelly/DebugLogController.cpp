/*
 * Turns the engine's logger off as soon as the component awakes.
 */
#include "game/jelly/DebugLogController.h"

#include "engine/platform/Log.h"

void DebugLogController::Awake() {
    engine::log::SetEnabled(false);
}
