#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    rectTransform();  // a widget made on a bare object gets the rect it needs
    // The usual set-up: the widget's own image is what it tints.
    if (!targetGraphic_) targetGraphic_.Reset(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform& Selectable::rectTransform() const {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) r = &gameObject().AddComponent<RectTransform>();
    return *r;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    pressPointer_ = e.pointerId;
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (pressed_ && e.pointerId == pressPointer_) pressed_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic_.Get()) g->SetTint(Color::kWhite);
}

void Selectable::Update() {
    Graphic* g = targetGraphic_.Get();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor_ : pressed_ ? pressedColor_ : Color::kWhite);
}

}  // namespace engine
