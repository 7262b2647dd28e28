#pragma once
// TextLabel: text in the world, facing along the object's -Z (toward a camera looking down +Z),
// sorted and layered like any renderer. The font size is in points where 10 points make one world
// unit of em height, so a label of size 10 is about a world unit tall; the object's scale applies.
// The label is placed by its alignment: centred on the object, or with the object at its left,
// right, top or bottom edge. The text is set at a resolution that suits its size on screen,
// chosen in steps so that small changes of size (a pulse) do not set it again.
#include "engine/render/Renderer.h"
#include "engine/render/TextContent.h"

namespace engine {

class TextLabel final : public Renderer, public TextContent {
    JELLY_COMPONENT(TextLabel)
public:
    void Reflect(FieldVisitor& v) override;
    void Emit(RenderPass& pass) override;

    // The raster size last chosen, in pixels per em (tests, tools).
    int rasterPixelSize() const { return rasterPx_; }
    // The label's rect in local units, as last drawn.
    Rect localBounds() const { return bounds_; }

private:
    int rasterPx_ = 0;
    Rect bounds_{};
};

}  // namespace engine
