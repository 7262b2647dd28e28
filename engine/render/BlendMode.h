#pragma once
// How a draw combines with what is already on screen.
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

enum class BlendMode {
    Alpha,     // source over, by the source's alpha
    Additive,  // source * alpha added: glows, sparks
    Multiply,  // darkens by the source colour: shadows
    Opaque,    // replaces
};
template <>
struct EnumNames<BlendMode> {
    static constexpr std::string_view names[] = {"Alpha", "Additive", "Multiply", "Opaque"};
};

}  // namespace engine
