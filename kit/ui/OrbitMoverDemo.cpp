/*
 * Computes the position afresh from the clock each frame, so no drift builds up.
 */
#include "kit/ui/OrbitMoverDemo.h"

#include <cmath>

#include "engine/core/Time.h"

void OrbitMoverDemo::Update() {
    constexpr float kTwoPi = 6.2831853f;
    // A period of 0 or less holds the angle at 0.
    const float angle = _period > 0 ? engine::Time::TimeSinceStart() / _period * kTwoPi : 0;
    transform().SetPosition(_center +
                            engine::Vec3(std::cos(angle) * _radii.x, std::sin(angle) * _radii.y, 0));
}
