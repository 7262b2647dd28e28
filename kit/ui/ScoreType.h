#pragma once
// The kinds of collected score, each with its own counter on the HUD.
#include <string_view>

#include "engine/core/Fields.h"

enum class ScoreType { Coin = 0, Money = 1, Gem = 2, Wood = 3, Heart = 4 };

template <>
struct engine::EnumNames<ScoreType> {
    static constexpr std::string_view names[] = {"Coin", "Money", "Gem", "Wood", "Heart"};
};
