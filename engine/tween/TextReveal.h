#pragma once
// The text a typing tween shows part-way. Text is UTF-8; a character is one code point. With
// rich text on, markup tags (<color=#fff>, </b>, ...) are invisible: they cost no typing time,
// come along with the characters they wrap, and every tag the typed part opened is closed again,
// so the shown text is always well-formed markup.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tween/TweenOptions.h"

namespace engine::tween {

// Visible characters of `text`.
int VisibleLength(std::string_view text, bool richText);

// What is shown at eased progress `progress` (0..1) of typing `end` over `start`: the first
// round(progress * VisibleLength(end)) characters of `end`, then either what is left of `start`
// (it shrinks away as the typing advances, gone by the end) or, when scrambling, random
// characters in place of the ones not yet typed. At 1 the result is `end` itself.
// `rng` is the caller's random state (any non-zero seed), advanced by scrambling.
void RevealText(std::string& out, std::string_view start, std::string_view end, float progress, bool richText,
                ScrambleMode scramble, std::string_view scrambleChars, std::uint32_t& rng);

}  // namespace engine::tween
