#pragma once
// Text: a text label on a canvas. It shares TextContent with the world's TextLabel (text, colour,
// size, alignment, outline, rich text), so game code and tweens treat both alike. The font size
// is in canvas units (an em of 36 is 36 units tall, so it scales with the canvas), and the text
// is placed inside the element's rect by its alignment. Wrapping follows wrapWidth (canvas
// units; 0 keeps lines whole). The text is set at the pixel size it has on screen, in steps, so
// that a pulsing label is not set again every frame.
#include "engine/render/TextContent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic, public TextContent {
    JELLY_COMPONENT(Text)
public:
    Text() { SetRaycastTarget(false); }  // labels let presses through to what they label

    void Reflect(FieldVisitor& v) override {
        ReflectRaycastTarget(v);
        ReflectText(v);
    }

    // One colour, whichever face asks.
    Color color() const override { return TextContent::color(); }
    void SetColor(Color c) override { TextContent::SetColor(c); }
    float alpha() const { return TextContent::alpha(); }
    void SetAlpha(float a) { TextContent::SetAlpha(a); }

    void Draw(const UiDrawContext& context) override;

    // The raster size last chosen, in pixels per em (tests, tools).
    int rasterPixelSize() const { return rasterPx_; }

private:
    int rasterPx_ = 0;
};

}  // namespace engine
