/*
 * Registers the folder's one component, the timer updater, with the engine's registry.
 */
#include "kit/timers/KitTimersComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/timers/TimerUpdater.h"

void RegisterKitTimersComponents(engine::ComponentRegistry& registry) {
    registry.Add<AmbrelGames::TimerUpdater>();
}
