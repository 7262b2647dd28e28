/*
 * Places an element in its parent's rect from anchors, pivot, size delta and anchored position.
 * Sizes and rects are worked out on demand by climbing the parents, while the position lives in
 * the Transform, which other code may move too. Apply writes the anchored position to the
 * Transform, Sync takes an outside move back, and syncedLocal_ is how Sync notices one. Changes to
 * anchors, pivot or size go through ChangeLayout, which syncs the subtree before the change and
 * applies it after.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

template <class Fn>
void ForEachRectBelow(const Transform& t, Fn& fn) {
    for (Transform* child : t.children()) {
        if (RectTransform* r = child->GetComponent<RectTransform>()) fn(*r);
        // Goes on below children without a RectTransform, since elements may sit deeper down.
        ForEachRectBelow(*child, fn);
    }
}

Rect Bounds(const Vec3 c[4]) {
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

void RectTransform::Awake() {
    // Added to a placed object: it stays where it is. Copied or loaded: already in step.
    Sync();
    Apply();
}

// Only the direct parent counts: under a plain object an element has no parent rect, so its
// anchors have no effect.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

Vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    if (!parent) return sizeDelta_;
    // With anchors 0 to 1 in a parent 800 wide, a delta of -20 gives 780; with equal anchors the
    // delta is the size itself.
    return parent->size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    // The pivot is the local origin: a width of 100 with pivot 0.25 spans -25 to 75.
    return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    const Rect p = parent->rect();
    // The pivot picks the point between the anchors: anchors 0.5 to 1 with pivot 0.5 give 0.75,
    // which is x = 50 in a parent spanning -100 to 100.
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return p.PointAt(anchor);
}

void RectTransform::Apply() {
    const Vec2 target = AnchorReference() + anchoredPosition_;
    const Vec3 local = transform().localPosition();
    transform().SetLocalPosition({target.x, target.y, local.z});
    // Read back from the Transform, not copied from `target`, so the exact comparison in Sync
    // matches what is really stored.
    syncedLocal_ = Vec2(transform().localPosition());
}

void RectTransform::Sync() const {
    const Vec2 local(transform().localPosition());
    if (local == syncedLocal_) return;  // NaN never compares equal: a fresh element adopts too
    anchoredPosition_ = local - AnchorReference();
    syncedLocal_ = local;
}

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
    // Every element inside takes its anchoredPosition from the old layout first, so that the
    // change moves them as their anchors say and nothing else does.
    auto sync = [](RectTransform& r) { r.Sync(); };
    auto apply = [](RectTransform& r) { r.Apply(); };
    Sync();
    ForEachRectBelow(transform(), sync);
    change();
    Apply();
    // Elements below hang on this one's size and pivot, so they need placing again though their
    // own fields did not change.
    ForEachRectBelow(transform(), apply);
}

void RectTransform::LayOutAsCanvas(Vec2 size, Vec2 center) {
    ChangeLayout([&] {
        anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
        sizeDelta_ = size;
        anchoredPosition_ = center;
    });
}

void RectTransform::SetAnchorMin(Vec2 a) {
    ChangeLayout([&] { anchorMin_ = a; });
}
void RectTransform::SetAnchorMax(Vec2 a) {
    ChangeLayout([&] { anchorMax_ = a; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vec2 p) {
    ChangeLayout([&] { pivot_ = p; });
}
void RectTransform::SetSizeDelta(Vec2 s) {
    ChangeLayout([&] { sizeDelta_ = s; });
}
void RectTransform::SetSize(Vec2 s) {
    const RectTransform* parent = parentRect();
    // The inverse of size(): a width of 300 in a parent 800 wide with anchors 0 to 0.5 needs a
    // delta of 300 - 400 = -100.
    SetSizeDelta(parent ? s - parent->size() * (anchorMax_ - anchorMin_) : s);
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    // No ChangeLayout is needed: the anchors of elements below depend on this rect's size and
    // pivot, not on its position.
    Apply();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    const Transform& t = transform();
    // The order is lower left, upper left, upper right, lower right; Image::Draw relies on it.
    out[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::screenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return Bounds(c);
}

Rect RectTransform::canvasRect() const {
    const Canvas* root = canvas();
    if (!root) return screenRect();
    const RectTransform& top = root->rectTransform();
    Vec3 c[4];
    GetWorldCorners(c);
    // Moves the origin to the canvas's lower-left corner: in an 800 by 600 canvas with a central
    // pivot, local (-400, -300) becomes (0, 0).
    const Vec2 origin = top.rect().min();
    for (Vec3& p : c) {
        p = top.transform().InverseTransformPoint(p);
        p.x -= origin.x;
        p.y -= origin.y;
    }
    return Bounds(c);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    const Vec3 s = transform().lossyScale();
    // A zero scale cannot be inverted. `local` is then left unwritten, and ContainsScreenPoint
    // reports a miss.
    if (s.x == 0 || s.y == 0) return false;
    local = Vec2(transform().InverseTransformPoint({screen.x, screen.y, transform().position().z}));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    // Comparing in local space tests a rotated element by its own shape, not by the box around it.
    const Rect r = rect();
    // Both edges count: a press on the last pixel row of a button still hits it.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
