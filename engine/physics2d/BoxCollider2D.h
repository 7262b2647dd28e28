#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset, turned with its object.
class BoxCollider2D final : public Collider2D {
    JELLY_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() = default;
    void Reflect(FieldVisitor& v) override;

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
