#pragma once
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

// How AddForce and AddTorque read their vector, for a body of mass m over a step of dt:
//   Force           newtons: velocity changes by F / m · dt over the coming step
//   Acceleration    m/s²: velocity changes by a · dt over the coming step, whatever the mass
//   Impulse         newton seconds: velocity changes by J / m at once
//   VelocityChange  m/s: velocity changes by Δv at once, whatever the mass
// For torques, read inertia for mass and angular velocity for velocity.
enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

template <>
struct EnumNames<ForceMode> {
    static constexpr std::string_view names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
};

}  // namespace engine
