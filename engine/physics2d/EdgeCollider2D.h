#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A line through `points`, solid from both sides, open or closed into a loop. It encloses no
// area: a body is kept on the side it comes from. Bodies slide over its corners smoothly.
class EdgeCollider2D final : public Collider2D {
    JELLY_COMPONENT(EdgeCollider2D)
public:
    EdgeCollider2D() = default;
    void Reflect(FieldVisitor& v) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool closed_ = false;
};

}  // namespace engine
