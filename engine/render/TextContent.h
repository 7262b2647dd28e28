#pragma once
// TextContent: what a text label shows and how, shared by the world-space TextLabel and the UI's
// text element, so that game code, tweens and tools handle both the same way. The font size is in
// the label's own units (see each label); colour and alpha change without setting the text again.
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/TextBlock.h"

namespace engine {

class TextContent {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }

    TextAlignH alignH() const { return alignH_; }
    TextAlignV alignV() const { return alignV_; }
    void SetAlignment(TextAlignH h, TextAlignV v) {
        alignH_ = h;
        alignV_ = v;
    }

    // Outline width in the same units as the font size; 0 for none.
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color) {
        outlineWidth_ = width;
        outlineColor_ = color;
    }

    bool richText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // Wrap width in the label's units; 0 keeps lines whole.
    float wrapWidth() const { return wrapWidth_; }
    void SetWrapWidth(float w) { wrapWidth_ = w; }

    // "_text", "_color", "_fontSize", "_bold", "_alignH", "_alignV", "_outlineWidth",
    // "_outlineColor", "_richText", "_lineSpacing", "_wrapWidth".
    void ReflectText(FieldVisitor& v);

    // The set text for `pixelsPerUnit` raster pixels per font unit (set again only on change).
    TextBlock& Block(float pixelsPerUnit);
    const TextBlock& block() const { return block_; }

private:
    std::string text_;
    Color color_ = Color::kWhite;
    float fontSize_ = 36;
    bool bold_ = true;
    TextAlignH alignH_ = TextAlignH::Center;
    TextAlignV alignV_ = TextAlignV::Middle;
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::kBlack;
    bool richText_ = true;
    float lineSpacing_ = 1;
    float wrapWidth_ = 0;
    TextBlock block_;
};

}  // namespace engine
