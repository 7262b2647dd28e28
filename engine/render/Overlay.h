#pragma once
// Overlay: something drawn in screen pixels over every camera's picture (the UI canvas). It
// registers with the RenderService of its scene and is called once per frame after the cameras,
// in increasing overlayOrder.
namespace engine {

class DrawList;

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual int overlayOrder() const { return 0; }
    // Add triangles to `list` (screen pixels, bottom-left origin; see DrawList).
    virtual void DrawOverlay(DrawList& list) = 0;
    // In place of drawing, in a frame nobody sees (headless): whatever drawing would have settled
    // that the rest of the frame relies on (the UI's layout), for a screen of that size.
    virtual void LayOutOverlay(int width, int height) {
        (void)width;
        (void)height;
    }
};

}  // namespace engine
