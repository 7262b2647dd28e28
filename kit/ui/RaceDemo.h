#pragma once
// RaceDemo (gallery): a race on the race display. The player's bar and every bot's bar fill at
// speeds drawn for each race; when one reaches the end, all go back to 0 after `_pause` seconds
// and a new race begins.
//
// In a scene or prefab file:
//   {"type": "RaceDemo", "fields": {"_player": {"ref": "playerLane"}, "_bots": {"ref": "bots"}}}
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/ui/BotProgressGroupValueSetter.h"
#include "kit/ui/LevelProgressController.h"

class RaceDemo final : public engine::Behaviour {
    JELLY_COMPONENT(RaceDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_player", _player);
        engine::Field(v, "_bots", _bots);
        engine::Field(v, "_minSpeed", _minSpeed);
        engine::Field(v, "_maxSpeed", _maxSpeed);
        engine::Field(v, "_pause", _pause);
    }

protected:
    void Start() override { NewRace(); }
    void Update() override;

private:
    void NewRace();

    engine::Ref<LevelProgressController> _player;
    engine::Ref<BotProgressGroupValueSetter> _bots;
    // Progress per second.
    float _minSpeed = 0.05f;
    float _maxSpeed = 0.15f;
    float _pause = 1.5f;
    // The player first, then the bots.
    std::vector<float> _speeds;
    std::vector<float> _values;
    float _pauseLeft = -1;
};
