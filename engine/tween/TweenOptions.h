#pragma once
// The small option kinds of a tween: how it loops, which clock steps it, how Euler rotations
// travel and which characters a typing tween scrambles with.
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine::tween {

enum class LoopType : std::uint8_t {
    Restart,      // every cycle runs start -> end again
    Yoyo,         // odd cycles run back, end -> start; an even loop count ends where it started
    Incremental,  // every cycle continues from where the last one ended (start += change)
};

enum class UpdateType : std::uint8_t {
    Normal,  // the frame, after the components' Update and the routines
    Fixed,   // each physics step, with the fixed delta
    Manual,  // only Tweens::ManualUpdate or Tween::ManualUpdate advance it
};

enum class RotateMode : std::uint8_t {
    Fast,           // each Euler angle takes the short way (never more than 180 degrees)
    FastBeyond360,  // the angles are taken literally: 720 about y spins twice
};

enum class ScrambleMode : std::uint8_t {
    None,       // characters not yet typed show what the text held before
    All,        // A-Z, a-z and 0-9
    Uppercase,  // A-Z
    Lowercase,  // a-z
    Numerals,   // 0-9
    Custom,     // the characters passed with the mode
};

}  // namespace engine::tween

namespace engine {
template <>
struct EnumNames<tween::LoopType> {
    static constexpr std::string_view names[] = {"Restart", "Yoyo", "Incremental"};
};
template <>
struct EnumNames<tween::UpdateType> {
    static constexpr std::string_view names[] = {"Normal", "Fixed", "Manual"};
};
template <>
struct EnumNames<tween::RotateMode> {
    static constexpr std::string_view names[] = {"Fast", "FastBeyond360"};
};
template <>
struct EnumNames<tween::ScrambleMode> {
    static constexpr std::string_view names[] = {"None",      "All",      "Uppercase",
                                                 "Lowercase", "Numerals", "Custom"};
};
}  // namespace engine
