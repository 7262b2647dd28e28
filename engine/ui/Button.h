#pragma once
// Button: raises onClick when the pointer goes down and comes up on it while it is
// interactable. While pressed it shrinks a little (drawn at pressedScale, eased in and out in
// real time), so that a tap feels like a press.
//
//   button.onClick.Subscribe(*this, [this] { OnNextLevelBtnClick(); });
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
    JELLY_COMPONENT(Button)
public:
    Button() = default;
    Button(const Button& o) : Selectable(o), pressedScale_(o.pressedScale_) {}

    void Reflect(FieldVisitor& v) override {
        Selectable::Reflect(v);
        Field(v, "_pressedScale", pressedScale_);
    }

    Event<> onClick;

    // Raises onClick as a click would, if interactable.
    void Press();

    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float s) { pressedScale_ = s; }
    float visualScale() const override { return scale_; }

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float pressedScale_ = 0.92f;
    float scale_ = 1;
};

}  // namespace engine
