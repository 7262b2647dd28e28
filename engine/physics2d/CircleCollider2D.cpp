/*
 * Gives the collider one Box2D circle, its radius scaled by the frame.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>

namespace engine {

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Field(v, "_radius", radius_, Range{0, 10000});
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkDirty();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame) {
    const float r = frame.Radius(radius_);
    // The negated test also refuses a NaN radius, which `r <= 0` would let through.
    if (!(r > 0.0f)) return;
    b2CircleShape shape;
    shape.m_p = frame.Point(offset());
    shape.m_radius = r;
    AddShape(shape);
}

}  // namespace engine
