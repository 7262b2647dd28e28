#pragma once
// Canvas: the root of a UI drawn over the world in screen pixels (an overlay). Its elements are
// laid out in canvas units for a reference resolution (1080 x 1920 portrait) and the canvas is
// scaled to the screen by
//
//     scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
//
// with matchWidthOrHeight 0.5 by default: a geometric blend that keeps the layout's proportions
// on portrait phones and shrinks it evenly on wide windows. The canvas's own rect is the
// screen in canvas units (screen size / scaleFactor), so elements anchored to its edges stay
// on the edges at any aspect.
//
// Its Transform is managed: at the screen's centre, scaled by scaleFactor. A canvas must sit
// at the root of its tree (or under parents that are neither moved nor scaled). A canvas
// inside another canvas is an ordinary element of the outer one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class DrawList;
class RectTransform;
class Transform;
struct UiDrawContext;

class Canvas final : public Behaviour {
    JELLY_COMPONENT(Canvas)
public:
    void Reflect(FieldVisitor& v) override {
        Field(v, "_referenceResolution", referenceResolution_);
        Field(v, "_matchWidthOrHeight", matchWidthOrHeight_);
        Field(v, "_sortingOrder", sortingOrder_);
    }

    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m);
    // Canvases draw in increasing sorting order; a later one is on top and catches the pointer first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas's rect in canvas units (the whole screen).
    Vec2 size() const;
    RectTransform& rectTransform() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;

    // Follows the current screen size (Screen::width/height); the event system and the drawing
    // call it every frame, it only works when the size changed.
    void UpdateLayout();
    void UpdateLayout(int screenWidth, int screenHeight);

    // Draws the canvas's tree into the list.
    void Draw(DrawList& list);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawTree(Transform& t, UiDrawContext context);

    Vec2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0.5f;
    int sortingOrder_ = 0;

    float scaleFactor_ = 1;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
