#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A disc. Under a non-uniform scale it takes the larger of the two.
class CircleCollider2D final : public Collider2D {
    JELLY_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() = default;
    void Reflect(FieldVisitor& v) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
