#pragma once
// RectTransform: the rectangle of a UI element, laid out inside its parent's rectangle.
//
// Units are canvas units (the 1080 x 1920 reference frame of the canvas, see Canvas.h), y up.
// - anchorMin / anchorMax: where the element's corners attach to the parent's rect, as 0..1
//   fractions of it; equal anchors pin a point, split anchors stretch with the parent.
// - pivot: the point of the element's own rect (0..1) that its position names, and that it
//   turns and scales about.
// - sizeDelta: the size beyond what the anchors span (the plain size for equal anchors).
// - anchoredPosition: the pivot's offset from the anchor reference point (the anchors' point,
//   or for split anchors the point between them taken at the pivot's fractions).
//
// The element's Transform carries the resulting placement: its local position is the parent's
// anchor reference point plus anchoredPosition, so under an overlay canvas an element's world
// position is its pivot in screen pixels. Rotation and scale stay on the Transform. Moving the
// Transform directly (a world-space placement, a tween of the position) is read back as a new
// anchoredPosition; resizing a parent keeps every child's anchoredPosition.
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    JELLY_COMPONENT(RectTransform)
public:
    RectTransform() = default;

    void Reflect(FieldVisitor& v) override {
        Field(v, "_anchorMin", anchorMin_);
        Field(v, "_anchorMax", anchorMax_);
        Field(v, "_pivot", pivot_);
        Field(v, "_sizeDelta", sizeDelta_);
        Field(v, "_anchoredPosition", anchoredPosition_);
    }
    // Loaded from a file: the fields, not the Transform's position, decide the placement.
    void OnValidate() override { Apply(); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // Sets sizeDelta so that the rect gets this size with the current anchors.
    void SetSize(Vec2 size);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // The element's rect in its own space: origin at the pivot, canvas units (before scale).
    Rect rect() const;
    Vec2 size() const;
    // World corners: bottom-left, top-left, top-right, bottom-right (screen pixels under an
    // overlay canvas).
    void GetWorldCorners(Vec3 out[4]) const;
    // Bounding rect of the corners in screen pixels, origin at the bottom-left.
    Rect screenRect() const;
    // Bounding rect in canvas units, origin at the canvas's bottom-left corner.
    Rect canvasRect() const;
    // Whether a screen point lies inside the (possibly turned or scaled) rect.
    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen point in the element's own space (origin at the pivot); false when the
    // element is scaled flat.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;

    RectTransform* parentRect() const;
    Canvas* canvas() const;

protected:
    void Awake() override;

private:
    friend class Canvas;

    // The canvas's own rect: the screen, `size` canvas units centred on `center`.
    void LayOutAsCanvas(Vec2 size, Vec2 center);
    Vec2 AnchorReference() const;
    // The Transform takes anchoredPosition (keeping its z).
    void Apply();
    // anchoredPosition takes a move of the Transform made behind the element's back.
    void Sync() const;
    // Changes the layout of this element without moving any element inside it.
    template <class Change>
    void ChangeLayout(Change&& change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0, 0};
    // The Transform's local x, y when anchoredPosition_ was last in step with it; NaN before.
    mutable Vec2 syncedLocal_{std::numeric_limits<float>::quiet_NaN()};
};

}  // namespace engine
