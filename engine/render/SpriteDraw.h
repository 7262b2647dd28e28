#pragma once
// Sprites in screen pixels, for overlays (the UI's images): whole, sliced (corners kept, middle
// stretched) or filled (a share cut horizontally, vertically or as a pie). Rects are in the
// element's own pixels; an ScreenTransform places them on screen (turned, scaled), so a turned UI
// element draws the same way as a plain one. Screen pixels have the origin at the bottom-left.
#include "engine/math/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Rect.h"

namespace engine {

class DrawList;
class Sprite;

// Maps an element's local pixels to the screen: origin + x * xAxis + y * yAxis.
struct ScreenTransform {
    Vec2 origin{0, 0};
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};

    Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    // Turned by `degrees` (counter-clockwise) and scaled about `pivot` (screen pixels).
    static ScreenTransform Around(Vec2 pivot, float degrees, Vec2 scale = {1, 1});
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin {
    // Horizontal: Left starts at the left edge, Right at the right one; Vertical: Bottom, Top;
    // Radial360: the pie starts at that edge's middle.
    Bottom,
    Right,
    Top,
    Left,
};

struct FillSpec {
    FillMethod method = FillMethod::Radial360;
    float amount = 1;  // 0..1
    FillOrigin origin = FillOrigin::Bottom;
    bool clockwise = true;  // Radial360
};

void DrawSprite(DrawList& list, const Sprite& sprite, Rect rect, Color color, const ScreenTransform& to = {},
                BlendMode blend = BlendMode::Alpha);
// `borderScale` screen pixels per sprite pixel of border (the canvas scale).
void DrawSlicedSprite(DrawList& list, const Sprite& sprite, Rect rect, Color color, float borderScale = 1,
                      bool fillCenter = true, const ScreenTransform& to = {},
                      BlendMode blend = BlendMode::Alpha);
void DrawFilledSprite(DrawList& list, const Sprite& sprite, Rect rect, Color color, const FillSpec& fill,
                      const ScreenTransform& to = {}, BlendMode blend = BlendMode::Alpha);

}  // namespace engine
