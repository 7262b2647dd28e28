#include "engine/physics2d/EdgeCollider2D.h"

#include <algorithm>

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_edge_shape.h>

#include "engine/physics2d/PolygonShapes.h"

namespace engine {

void EdgeCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    Field(v, "_points", points_);
    Field(v, "_closed", closed_);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkDirty();
}

void EdgeCollider2D::SetClosed(bool closed) {
    closed_ = closed;
    MarkDirty();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame) {
    std::vector<b2Vec2> pts;
    pts.reserve(points_.size());
    for (Vec2 p : points_) pts.push_back(frame.Point(offset() + p));
    physics2d::WeldChain(pts, closed_);
    const bool loop = closed_ && pts.size() >= 3;
    if (pts.size() < 2) return;
    if (pts.size() == 2 && !loop) {
        b2EdgeShape edge;
        edge.SetTwoSided(pts[0], pts[1]);
        AddShape(edge);
        return;
    }
    // Box2D's chains collide from one side only (the right of their direction) but glide over
    // their joints; a chain each way round gives both sides and the gliding.
    for (int pass = 0; pass < 2; ++pass) {
        b2ChainShape chain;
        if (loop) {
            chain.CreateLoop(pts.data(), int(pts.size()));
        } else {
            // Straight on past both ends.
            const std::size_t n = pts.size();
            const b2Vec2 before = pts[0] + (pts[0] - pts[1]);
            const b2Vec2 after = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
            chain.CreateChain(pts.data(), int(n), before, after);
        }
        AddShape(chain);
        std::reverse(pts.begin(), pts.end());
    }
}

}  // namespace engine
