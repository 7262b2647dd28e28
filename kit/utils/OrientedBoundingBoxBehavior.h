#pragma once
// OrientedBoundingBoxBehavior: builds an oriented box from its object's placement or from
// typed-in values, once on creation and again whenever its fields are loaded or edited. The
// box does not follow the object afterwards. With `_drawGizmos` on it outlines that box in blue
// while its object is shown, so what GetOBB answers is what one sees.
//
// In a scene or prefab file:
//   {
//     "type": "OrientedBoundingBoxBehavior",
//     "fields": {
//       "_orientationFromGO": true,
//       "_centerFromGO": true,
//       "_size": [1.7, 1.3],
//       "_drawGizmos": true,
//       "_sortingOrder": 1
//     }
//   }
#include "engine/render/Renderer.h"
#include "kit/utils/IOBBProvider.h"
#include "kit/utils/OrientedBoundingBox.h"

class OrientedBoundingBoxBehavior : public engine::Renderer, public IOBBProvider {
    JELLY_COMPONENT(OrientedBoundingBoxBehavior)
public:
    // The box as last computed; not recomputed here.
    OrientedBoundingBox GetOBB() const override { return _orientedBoundingBox; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnValidate() override { UpdateOBB(); }
    void Emit(engine::RenderPass& pass) override;
    engine::Vec3 SortPosition() const override { return _orientedBoundingBox.center; }

protected:
    void Awake() override { UpdateOBB(); }

private:
    void UpdateOBB();

    bool _orientationFromGO = false;
    engine::Vec3 _eulerOrientation{0, 0, 0};  // degrees, used when _orientationFromGO is off
    bool _centerFromGO = false;
    engine::Vec3 _center{0, 0, 0};
    bool _sizeFromGO = false;
    engine::Vec3 _size{0, 0, 0};
    bool _drawGizmos = false;
    OrientedBoundingBox _orientedBoundingBox;
};
