#pragma once
// TextBlock: a text set in the game's font and kept as two textures: the glyphs (white, or the
// colours of rich-text tags) and their outline (white). It sets the text again only when the
// text or the style changes; colour and alpha are applied when drawing, so changing them costs
// nothing. Lines break at '\n' and, with a wrap width, between words.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red|green|blue|yellow|white|black|orange>
// up to </color>; tag colours are multiplied by the colour the block is drawn with (a white label
// shows them as they are). Anything else in angle brackets is shown as written.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawList;

class TextBlock {
public:
    TextBlock() = default;
    // A copy sets its text afresh when first drawn (the textures are not shared).
    TextBlock(const TextBlock& o) : text_(o.text_), style_(o.style_) {}
    TextBlock& operator=(const TextBlock& o);

    // Marks the block for setting again only when something changed.
    void Set(std::string_view text, const TextStyle& style);
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }

    // Sets the text if needed; false when there is nothing to show (empty text, or no font).
    bool Update();
    // Valid after Update. Both textures have the same size; null for an empty text.
    const TexturePtr& glyphs() const { return glyphs_; }
    const TexturePtr& outline() const { return outline_; }
    // Size of the set text in raster pixels, outline included.
    Vec2 size() const { return size_; }
    // How many times the text was set (tests: unchanged text is not set again).
    int renderCount() const { return renders_; }

    // Draws the block in `box` (screen pixels), placed by the style's alignment, `scale` screen
    // pixels per raster pixel.
    void Draw(DrawList& list, Rect box, Color color, Color outlineColor, float scale = 1.0f);
    // Where Draw puts the text's rect inside `box`.
    Rect Place(Rect box, float scale = 1.0f) const;

private:
    void Render();

    std::string text_;
    TextStyle style_;
    bool dirty_ = true;
    TexturePtr glyphs_, outline_;
    Vec2 size_{0, 0};
    int renders_ = 0;
};

}  // namespace engine
