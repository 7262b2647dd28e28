#pragma once
// FloatingAnimation: an endless there-and-back float of its object by _direction · _moveAmount
// (local units) from where it starts, each way taking _stepDuration seconds with _easeType.
//
// In a scene or prefab file:
//   {
//     "type": "FloatingAnimation",
//     "fields": {
//       "_direction": [0, 1],
//       "_moveAmount": 0.8,
//       "_stepDuration": 0.9,
//       "_easeType": "InOutSine"
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

class FloatingAnimation : public engine::Behaviour {
    JELLY_COMPONENT(FloatingAnimation)
public:
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Vec3 _direction{0, 0, 1};
    engine::tween::Ease _easeType = engine::tween::Ease::InCubic;
    float _moveAmount = 1;
    float _stepDuration = 0.6f;
};
