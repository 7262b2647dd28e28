/*
 * Converts label settings from font units to whole raster pixels and passes them to the text
 * block, which decides whether the text must be set again.
 */
#include "engine/render/TextContent.h"

#include <cmath>

namespace engine {

void TextContent::ReflectText(FieldVisitor& v) {
    Field(v, "_text", text_);
    Field(v, "_color", color_);
    Field(v, "_fontSize", fontSize_, Range{1, 1000});
    Field(v, "_bold", bold_);
    Field(v, "_alignH", alignH_);
    Field(v, "_alignV", alignV_);
    Field(v, "_outlineWidth", outlineWidth_);
    Field(v, "_outlineColor", outlineColor_);
    Field(v, "_richText", richText_);
    Field(v, "_lineSpacing", lineSpacing_);
    Field(v, "_wrapWidth", wrapWidth_);
}

TextBlock& TextContent::Block(float pixelsPerUnit) {
    TextStyle s;
    s.pixelSize = static_cast<int>(std::lround(fontSize_ * pixelsPerUnit));
    s.bold = bold_;
    s.alignH = alignH_;
    s.alignV = alignV_;
    // A thin outline must not round away: width 0.02 at 10 pixels per unit gives 0.2, which is
    // raised to 1. Zero or less means none.
    s.outline =
        outlineWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * pixelsPerUnit))) : 0;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.wrapWidth = wrapWidth_ > 0 ? static_cast<int>(std::lround(wrapWidth_ * pixelsPerUnit)) : 0;
    block_.Set(text_, s);
    return block_;
}

}  // namespace engine
