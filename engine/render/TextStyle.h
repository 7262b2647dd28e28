#pragma once
// How a text is set: size, weight, alignment, outline, wrapping. Colours are not part of it: they
// apply when the text is drawn, so fading or recolouring a label never sets it again.
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
template <>
struct EnumNames<TextAlignH> {
    static constexpr std::string_view names[] = {"Left", "Center", "Right"};
};
template <>
struct EnumNames<TextAlignV> {
    static constexpr std::string_view names[] = {"Top", "Middle", "Bottom"};
};

struct TextStyle {
    int pixelSize = 36;  // the font's em, in raster pixels
    bool bold = true;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    int outline = 0;        // pixels around each glyph
    float lineSpacing = 1;  // times the font's line height
    bool richText = true;   // <color=#RRGGBB>...</color> tags
    int wrapWidth = 0;      // pixels; 0 keeps each line whole

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace engine
