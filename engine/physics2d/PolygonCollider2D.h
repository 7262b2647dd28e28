#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A filled outline of any number of points, convex or not (cut into convex pieces for Box2D).
// The outline must not cross itself.
class PolygonCollider2D final : public Collider2D {
    JELLY_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D() = default;
    void Reflect(FieldVisitor& v) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
