/*
 * Fits a UI tree to the screen and draws it. Layout derives one scale factor from the screen size
 * and stores it in the rect and transform; it is skipped while the size is unchanged, and the
 * setters clear the stored width to force it. Drawing refreshes the layout for the list's target,
 * then walks the transforms depth first, handing opacity and press feedback down in a context.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    // Blending logarithms makes doubling one axis and halving the other cancel out at match 0.5. A
    // 2160 x 1920 screen against 1080 x 1920 gives lw 1, lh 0 and a factor of 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
}

void Canvas::Awake() {
    rectTransform();
    UpdateLayout();
}

void Canvas::OnEnable() {
    if (isRootCanvas()) scene().Service<EventSystem>().Add(*this);
}

void Canvas::OnDisable() {
    if (EventSystem* events = scene().FindService<EventSystem>()) events->Remove(*this);
}

RectTransform& Canvas::rectTransform() const {
    if (!rect_) {
        RectTransform* r = GetComponent<RectTransform>();
        rect_.Reset(r ? r : &gameObject().AddComponent<RectTransform>());
    }
    return *rect_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::size() const {
    return rectTransform().size();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    referenceResolution_ = r;
    // Zero never equals a width that gets past the check in UpdateLayout, so the size comparison
    // there cannot return early.
    laidOutWidth_ = 0;  // lay out again
    UpdateLayout();
}

void Canvas::SetMatchWidthOrHeight(float m) {
    matchWidthOrHeight_ = m;
    laidOutWidth_ = 0;
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    UpdateLayout(Screen::width(), Screen::height());
}

void Canvas::UpdateLayout(int w, int h) {
    if (!isRootCanvas() || w <= 0 || h <= 0) return;
    if (w == laidOutWidth_ && h == laidOutHeight_) return;
    laidOutWidth_ = w;
    laidOutHeight_ = h;
    const float s = ScaleFactorFor({float(w), float(h)}, referenceResolution_, matchWidthOrHeight_);
    scaleFactor_ = s;
    rectTransform().LayOutAsCanvas(Vec2(float(w), float(h)) / s, {w * 0.5f, h * 0.5f});
    transform().SetLocalRotation(kIdentity);
    transform().SetLocalScale({s, s, 1});
}

void Canvas::Draw(DrawList& list) {
    UpdateLayout(list.targetWidth(), list.targetHeight());
    UiDrawContext context;
    context.list = &list;
    DrawTree(transform(), context);
}

// The context is passed by value, so changes made here reach this object's graphics and
// descendants but not its siblings.
void Canvas::DrawTree(Transform& t, UiDrawContext context) {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled())
            context.alpha *= group->alpha();
    }
    if (context.alpha <= 0) return;  // nothing below can show
    for (const auto& c : o.components()) {
        auto* s = dynamic_cast<Selectable*>(c.get());
        if (!s || !s->isActiveAndEnabled()) continue;
        const float k = s->visualScale();
        if (k == 1) continue;
        // Scale about the widget's pivot on screen, composed with any feedback above it.
        const Vec2 centre = context.Map(s->transform().position());
        context.scale *= k;
        // Keeps the pivot fixed: with centre (100, 50), offset (0, 0) and k 0.92, the new offset
        // is (8, 4), and 100 * 0.92 + 8 is 100 again.
        context.offset = centre + (context.offset - centre) * k;
    }
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->isActiveAndEnabled()) g->Draw(context);
    }
    // Children come after the object's own graphics, so they are drawn over them.
    for (Transform* child : t.children()) DrawTree(*child, context);
}

}  // namespace engine
