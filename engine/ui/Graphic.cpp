#include "engine/ui/Graphic.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    // A graphic made in code on a bare object gets the rect it needs.
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    if (!rect_) rect_.Reset(GetComponent<RectTransform>());
    assert(rect_ && "a UI graphic needs a RectTransform on its object");
    return *rect_;
}

bool Graphic::HitTest(Vec2 screen) const {
    return rectTransform().ContainsScreenPoint(screen);
}

Color Graphic::DrawColor(const UiDrawContext& context) const {
    Color c = color() * tint_;
    c.a *= context.alpha;
    return c;
}

}  // namespace engine
