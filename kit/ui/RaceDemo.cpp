/*
 * Simulates a race by adding speed times frame time to each lane and pushing the result to its
 * bar. `_pauseLeft` is the state: negative while racing, otherwise the time the finished race
 * stays on show.
 */
#include "kit/ui/RaceDemo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Random.h"

void RaceDemo::NewRace() {
    // Lane 0 is the player, so bot 0 is lane 1; without a bot group there is one lane.
    const std::size_t lanes = 1 + static_cast<std::size_t>(_bots ? _bots->botCount() : 0);
    _speeds.resize(lanes);
    _values.assign(lanes, 0.0f);
    for (float& speed : _speeds) speed = engine::Random::Default().Range(_minSpeed, _maxSpeed);
    if (_player) _player->Reset();
    if (_bots) _bots->Reset();
    _pauseLeft = -1;
}

void RaceDemo::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_pauseLeft >= 0) {
        _pauseLeft -= dt;
        if (_pauseLeft < 0) NewRace();
        return;
    }
    bool finished = false;
    for (std::size_t i = 0; i < _values.size(); ++i) {
        _values[i] = std::min(1.0f, _values[i] + _speeds[i] * dt);
        finished = finished || _values[i] >= 1.0f;
        if (i == 0) {
            if (_player) _player->SetProgress(_values[i], false);
        } else if (_bots) {
            _bots->SetProgress(static_cast<int>(i - 1), _values[i], false);
        }
    }
    if (finished) _pauseLeft = _pause;
}
