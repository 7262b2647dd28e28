#pragma once
// TweenManualUpdater: steps the scene's manually updated tweens (UpdateType::Manual) at a pace of
// its own: once at least `_interval` seconds of scaled time have gathered, it hands them over in
// one step, with this frame's unscaled delta as the unscaled step. At 60 frames per second with
// the default interval that is every frame from the second on; at 120, every other frame.
//
// In a scene or prefab file:
//   {"type": "TweenManualUpdater"}
#include "engine/core/Behaviour.h"

class TweenManualUpdater : public engine::Behaviour {
    JELLY_COMPONENT(TweenManualUpdater)
public:
    void Reflect(engine::FieldVisitor& v) override;

    float interval() const { return _interval; }
    float deltaTime() const { return _deltaTime; }

protected:
    void Update() override;

private:
    float _interval = 0.016f;  // seconds of scaled time between two steps, at least
    float _deltaTime = 0;      // scaled seconds gathered since the last step
};
