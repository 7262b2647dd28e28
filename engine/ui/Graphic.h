#pragma once
// Graphic: the base of everything a canvas draws (images, text). It has a colour, and a
// raycast-target flag that decides whether it catches the pointer: a graphic under the pointer
// blocks every element below it, and makes the pointer count as "over the UI".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;

// Where a graphic draws: the frame's list, the alpha of the canvas groups above it, and the
// press feedback of a button above it (screen point p is drawn at p * scale + offset).
struct UiDrawContext {
    DrawList* list = nullptr;
    float alpha = 1;
    float scale = 1;
    Vec2 offset{0, 0};

    Vec2 Map(Vec3 world) const { return Vec2(world) * scale + offset; }
};

class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& o) : Behaviour(o), color_(o.color_), raycastTarget_(o.raycastTarget_) {}

    void Reflect(FieldVisitor& v) override {
        Field(v, "_color", color_);
        ReflectRaycastTarget(v);
    }

    // Virtual so that a graphic with a colour of its own (text) keeps one colour for both faces.
    virtual Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    // Alpha alone, for fades.
    float alpha() const { return color().a; }
    void SetAlpha(float a) { SetColor(color().WithAlpha(a)); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // A multiplier the owning widget applies on top of the colour (pressed, disabled); not saved.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // The element's rect; every graphic sits on an object with a RectTransform.
    RectTransform& rectTransform() const;

    // Whether the graphic catches a pointer at this screen point (its rect by default).
    virtual bool HitTest(Vec2 screen) const;
    // Adds the graphic's triangles.
    virtual void Draw(const UiDrawContext& context) = 0;

protected:
    void Awake() override;
    // For graphics that declare their colour elsewhere.
    void ReflectRaycastTarget(FieldVisitor& v) { Field(v, "_raycastTarget", raycastTarget_); }
    // The colour to draw with: colour × tint × the groups' alpha.
    Color DrawColor(const UiDrawContext& context) const;

private:
    Color color_ = Color::kWhite;
    bool raycastTarget_ = true;
    Color tint_ = Color::kWhite;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
