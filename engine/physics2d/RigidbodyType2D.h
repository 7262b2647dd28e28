#pragma once
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

// How a 2D body moves: by forces and contacts (Dynamic), only by its velocity or Move calls,
// pushing dynamic bodies without being pushed (Kinematic), or not at all (Static).
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::string_view names[] = {"Dynamic", "Kinematic", "Static"};
};

}  // namespace engine
