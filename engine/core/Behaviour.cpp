/*
 * Forwards routine calls to the scene, which needs the behaviour itself to start or stop its
 * routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Scene.h"

namespace engine {

RoutineId Behaviour::StartRoutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineId id) { scene().StopRoutine(id); }
void Behaviour::StopAllRoutines() { scene().StopRoutines(*this); }

}  // namespace engine
