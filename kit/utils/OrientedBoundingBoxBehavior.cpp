/*
 * Fills a stored box, taking rotation, centre and size each from the transform or from a typed
 * field, and draws its outline from that stored result alone, so moving the object changes nothing
 * until UpdateOBB runs again.
 */
#include "kit/utils/OrientedBoundingBoxBehavior.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "kit/utils/GizmoLines.h"

void OrientedBoundingBoxBehavior::Reflect(engine::FieldVisitor& v) {
    engine::Renderer::Reflect(v);
    engine::Field(v, "_orientationFromGO", _orientationFromGO);
    engine::Field(v, "_eulerOrientation", _eulerOrientation);
    engine::Field(v, "_centerFromGO", _centerFromGO);
    engine::Field(v, "_center", _center);
    engine::Field(v, "_sizeFromGO", _sizeFromGO);
    engine::Field(v, "_size", _size);
    engine::Field(v, "_drawGizmos", _drawGizmos);
    // A loaded value lasts only until the next UpdateOBB, which overwrites all three parts.
    engine::Field(v, "_orientedBoundingBox", _orientedBoundingBox);
}

void OrientedBoundingBoxBehavior::UpdateOBB() {
    const engine::Transform& t = transform();
    _orientedBoundingBox.orientation = _orientationFromGO ? t.rotation() : engine::Euler(_eulerOrientation);
    _orientedBoundingBox.center = _centerFromGO ? t.position() : _center;
    // localScale leaves out any scaling by parents.
    _orientedBoundingBox.size = _sizeFromGO ? t.localScale() : _size;
}

void OrientedBoundingBoxBehavior::Emit(engine::RenderPass& pass) {
    if (!_drawGizmos) return;
    const OrientedBoundingBox& box = _orientedBoundingBox;
    GizmoLines::WireCube(pass, box.orientation, box.center, box.size, engine::Color{0, 0, 1, 1});
}
