#pragma once
#include "engine/physics3d/Collider.h"

namespace engine {

// A capsule along one of its object's axes: `height` from tip to tip (caps included; never
// shorter than the two caps), `radius` of the caps.
class CapsuleCollider final : public Collider {
    JELLY_COMPONENT(CapsuleCollider)
public:
    enum Direction { kX = 0, kY = 1, kZ = 2 };

    CapsuleCollider() = default;
    void Reflect(FieldVisitor& v) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // kX, kY or kZ

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    float Volume(Vec3 scale) const override;

private:
    // Cap radius and straight length between the caps, scaled.
    void Measure(Vec3 scale, float& radius, float& straight) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kY;
};

}  // namespace engine
