#include "engine/physics2d/PolygonCollider2D.h"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

#include "engine/physics2d/PolygonShapes.h"

namespace engine {

void PolygonCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Field(v, "_points", points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkDirty();
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame) {
    // Cut in the collider's own space: a mirroring scale must not turn the outline inside out.
    std::vector<std::vector<Vec2>> pieces;
    physics2d::SplitConvex(points_, pieces);
    for (const auto& piece : pieces) {
        b2Vec2 corners[b2_maxPolygonVertices];
        int n = 0;
        for (Vec2 p : piece) corners[n++] = frame.Point(offset() + p);
        b2PolygonShape shape;
        if (physics2d::MakePolygon({corners, std::size_t(n)}, shape)) AddShape(shape);
    }
}

}  // namespace engine
