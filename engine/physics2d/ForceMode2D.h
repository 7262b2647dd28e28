#pragma once
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

// Force: newtons (or newton metres), applied over the coming step, mass taken into account.
// Impulse: newton seconds, changes the velocity at once, mass taken into account.
enum class ForceMode2D { Force = 0, Impulse = 1 };

template <>
struct EnumNames<ForceMode2D> {
    static constexpr std::string_view names[] = {"Force", "Impulse"};
};

}  // namespace engine
