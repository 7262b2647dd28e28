#pragma once
// Critically damped smoothing toward a moving target (Game Programming Gems 4, chapter 1.10).
//
// The caller keeps `velocity` between calls (units per second, in and out) and passes the step
// deltaTime in seconds; nothing here reads a clock. smoothTime is roughly the time to reach the
// target (floored at 0.0001 s). maxSpeed caps how far behind the target the value may lag
// (maxSpeed * smoothTime); the default leaves it unlimited. The result never overshoots the
// target: when it would, it lands on the target and the velocity becomes zero.
#include "engine/math/Scalar.h"
#include "engine/math/Types.h"

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// The change is capped by length; the overshoot test works on the direction to the target.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

// Smooths an angle in degrees toward target the short way round (through DeltaAngle). The result
// is not wrapped: heading 350 toward 10 climbs past 360.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

}  // namespace engine
