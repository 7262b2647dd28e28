/*
 * Makes a box collider's one polygon from its size and offset in the frame of its body.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/physics2d/PolygonShapes.h"

namespace engine {

void BoxCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Field(v, "_size", size_, Range{0, 10000});
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkDirty();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame) {
    // Size (2, 1) at offset (3, 0) puts the corners between (2, -0.5) and (4, 0.5), before scale.
    const Vec2 h = 0.5f * size_;
    const Vec2 c = offset();
    const b2Vec2 corners[4] = {frame.Point(c + Vec2{-h.x, -h.y}), frame.Point(c + Vec2{h.x, -h.y}),
                               frame.Point(c + Vec2{h.x, h.y}), frame.Point(c + Vec2{-h.x, h.y})};
    b2PolygonShape shape;
    if (physics2d::MakePolygon(corners, shape)) AddShape(shape);
}

}  // namespace engine
