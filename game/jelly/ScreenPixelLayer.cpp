/*
 * Converts child placements from canvas units to screen pixels. Awake records them once, and each
 * LayOut computes from that record instead of the current values, so repeated layouts do not
 * accumulate scale. LateUpdate repeats the layout when the screen size differs from the last one
 * laid out.
 */
#include "game/jelly/ScreenPixelLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

// Children without a rect are left alone, and those added later are not recorded.
void ScreenPixelLayer::Awake() {
    placements_.clear();
    for (engine::Transform* child : transform().children())
        if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>())
            placements_.push_back({rect, rect->anchorMin(), rect->anchoredPosition(), child->localScale()});
    LayOut();
}

void ScreenPixelLayer::LateUpdate() {
    if (ScreenSize() != laidOutFor_) LayOut();
}

void ScreenPixelLayer::LayOut() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    canvas->UpdateLayout();
    const float s = canvas->scaleFactor();
    if (s <= 0) return;
    const engine::Vec2 screen = ScreenSize();
    // Set only past the guards, so a layout that found no canvas or scale is tried again next
    // frame.
    laidOutFor_ = screen;

    // One layer unit is one pixel: the canvas's scale undone, the origin on the screen's corner.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(screen);
    transform().SetLocalScale({1 / s, 1 / s, 1});

    const engine::Vec2 canvasSize = canvas->size();
    for (const Placement& p : placements_) {
        if (!p.rect) continue;
        p.rect->SetAnchors({0, 0}, {0, 0});
        // With a canvas 1000 wide, anchor 0.5, position 100 and scale 2, x becomes (500 + 100) * 2
        // = 1200 pixels.
        p.rect->SetAnchoredPosition((p.anchor * canvasSize + p.position) * s);
        p.rect->transform().SetLocalScale({p.scale.x * s, p.scale.y * s, p.scale.z});
    }
}
