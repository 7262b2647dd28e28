#pragma once
// Its presence in a scene silences the engine's logger for the rest of the run: the drag's
// per-step line and every other information or warning line.
#include "engine/core/Behaviour.h"

class DebugLogController final : public engine::Behaviour {
    JELLY_COMPONENT(DebugLogController)
protected:
    void Awake() override;
};
