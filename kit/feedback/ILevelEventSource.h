#pragma once
#include "engine/core/Event.h"
// The level events analytics listens to; the game's manager implements it.
class ILevelEventSource {
public:
    virtual ~ILevelEventSource() = default;
    virtual engine::Event<int>& LevelStartEvents() = 0;
    virtual engine::Event<int>& LevelFailEvents() = 0;
    virtual engine::Event<int>& LevelCompletedEvents() = 0;
};
