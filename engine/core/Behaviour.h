#pragma once
// Behaviour: a component written for gameplay. It can run routines (frame-stepped coroutines),
// which stop when the behaviour is disabled, its object deactivated, or it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    // Runs the routine at once up to its first wait; the scene advances it from then on.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
};

}  // namespace engine
