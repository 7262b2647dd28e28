#pragma once
// Selectable: the base of the widgets the player presses (button, toggle, slider). It keeps the
// interactable flag, tracks the press, and tints its target graphic: white normally, darker
// while pressed, faded while not interactable (its own flag off, or a CanvasGroup above it).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour, public IPointerHandler {
public:
    Selectable() = default;
    // A copy starts unpressed.
    Selectable(const Selectable& o)
        : Behaviour(o),
          IPointerHandler(o),
          interactable_(o.interactable_),
          targetGraphic_(o.targetGraphic_),
          pressedColor_(o.pressedColor_),
          disabledColor_(o.disabledColor_) {}

    void Reflect(FieldVisitor& v) override {
        Field(v, "_interactable", interactable_);
        Field(v, "_targetGraphic", targetGraphic_);
        Field(v, "_pressedColor", pressedColor_);
        Field(v, "_disabledColor", disabledColor_);
    }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The own flag, and every CanvasGroup above allows it.
    bool IsInteractable() const;
    // Held down by a pointer that went down on it.
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_.Reset(g); }

    RectTransform& rectTransform() const;

    // Scale the canvas draws this widget and everything in it at (press feedback); 1 at rest.
    virtual float visualScale() const { return 1; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color pressedColor_ = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor_ = Color(0.78f, 0.78f, 0.78f, 0.5f);
    bool pressed_ = false;
    int pressPointer_ = 0;
};

}  // namespace engine
