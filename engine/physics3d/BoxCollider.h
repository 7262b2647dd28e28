#pragma once
#include "engine/physics3d/Collider.h"

namespace engine {

// A box of `size` (world units before scale) centred on `center`, turned with its object.
class BoxCollider final : public Collider {
    JELLY_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    void Reflect(FieldVisitor& v) override;

    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
