#pragma once
// CanvasGroup: fades and switches a whole panel. Its alpha multiplies every graphic below it;
// `interactable` false makes every widget below it ignore the pointer (drawn dimmed); and
// `blocksRaycasts` false lets the pointer pass through the panel's graphics to what is beneath.
#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup final : public Behaviour {
    JELLY_COMPONENT(CanvasGroup)
public:
    void Reflect(FieldVisitor& v) override {
        Field(v, "_alpha", alpha_);
        Field(v, "_interactable", interactable_);
        Field(v, "_blocksRaycasts", blocksRaycasts_);
    }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Whether every enabled group from `object` up allows interaction / raycasts.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
