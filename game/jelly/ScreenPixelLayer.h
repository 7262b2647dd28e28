#pragma once
// A UI layer measured in screen pixels at scale 1, with its origin at the screen's lower-left
// corner, inside a canvas of any scale. Elements that take their world position for anchored
// coordinates (the tutorial hand's swing) sit on one. Its direct children are authored in canvas
// units like any element (anchors, position, size); on creation, and whenever the screen's size
// changes, the layer moves them to the same place in pixels and scales them to the same size.
// Sits under a rect that covers the whole canvas.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/RectTransform.h"

class ScreenPixelLayer final : public engine::Behaviour {
    JELLY_COMPONENT(ScreenPixelLayer)
public:
    void Reflect(engine::FieldVisitor&) override {}

    // Lays the layer and its children out for the current screen.
    void LayOut();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Placement {
        engine::Ref<engine::RectTransform> rect;
        engine::Vec2 anchor;    // in the canvas, 0..1
        engine::Vec2 position;  // canvas units from the anchor
        engine::Vec3 scale;
    };

    std::vector<Placement> placements_;    // as authored, read on creation
    engine::Vec2 laidOutFor_{0.0f, 0.0f};  // screen pixels
};
