#pragma once
// AbstractProgressBar: a progress bar that floats in the world, whatever its shape. Values are
// fractions from 0 to 1. Show and Hide return the animation they start (an empty handle when
// there is none) so that callers can chain on it.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace AmbrelGames {

class AbstractProgressBar : public engine::Behaviour {
public:
    // Moves to `value` with animation.
    virtual void SetValue(float value) = 0;
    virtual void SetValueImmediately(float value) = 0;
    // The value the bar is at or moving to, 0..1.
    virtual float GetValue() = 0;
    // Activates the bar and plays its show animation.
    virtual engine::tween::Tween Show() = 0;
    // withoutAnimation: hidden at once, no handle. Otherwise the bar deactivates when the hide
    // animation ends.
    virtual engine::tween::Tween Hide(bool withoutAnimation) = 0;
    virtual void Reset() = 0;
};

}  // namespace AmbrelGames
