#pragma once
// Easing curves: map the linear progress of a tween (0 at its start, 1 at its end) to the
// fraction of the way from the start value to the end value. Every curve gives exactly 0 at 0
// and exactly 1 at 1; back and elastic curves leave 0..1 in between.
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine::tween {

enum class Ease : std::uint8_t {
    Unset,  // the owning manager's default ease (out-quad unless changed)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // a function given to SetEase; never chosen by name
};

// Back curves: how far they overshoot (1.70158 gives a 10 % overshoot).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic curves: amplitude (below 1 counts as 1) and period (0 picks 0.3, and 0.45 for in-out).
inline constexpr float kDefaultAmplitude = 1.0f;
inline constexpr float kDefaultPeriod = 0.0f;
// Stands for each curve's own default shape: the overshoot above for back, the amplitude for elastic.
inline constexpr float kCurveDefault = -1.0f;

// The eased fraction at linear progress t (0..1). `overshootOrAmplitude` shapes back and elastic
// curves, `period` elastic ones; other curves ignore both. Unset and Custom read as Linear here.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kCurveDefault, float period = kDefaultPeriod);

// "OutQuad" and so on; "Unset" for Unset.
std::string_view EaseName(Ease ease);

}  // namespace engine::tween

namespace engine {
template <>
struct EnumNames<tween::Ease> {
    static constexpr std::string_view names[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce", "Custom"};
};
}  // namespace engine
