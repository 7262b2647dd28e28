#pragma once
#include "engine/physics3d/Collider.h"

namespace engine {

// A ball. Under a non-uniform scale it takes the largest of the three.
class SphereCollider final : public Collider {
    JELLY_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    void Reflect(FieldVisitor& v) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
