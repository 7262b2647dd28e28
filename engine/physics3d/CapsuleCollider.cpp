/*
 * Turns a radius, a tip-to-tip height and an axis into a Bullet capsule. MakeShape and Volume both
 * take their scaled sizes from Measure, so the solid and its weight in a body's centre of mass
 * agree.
 */
#include "engine/physics3d/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "_radius", radius_, Range{0, 10000});
    Field(v, "_height", height_);
    Field(v, "_direction", direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkDirty();
}

void CapsuleCollider::Measure(Vec3 s, float& radius, float& straight) const {
    // Reflect fills direction_ without SetDirection's clamp, so it is clamped again before it
    // indexes the scale.
    const int axis = std::clamp(direction_, 0, 2);
    // The caps are round: they take the larger of the two scales across the axis.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = std::fabs(radius_) * across;
    // Radius 0.5 and height 2 at scale 1 leave 1 between the caps; height 0.8 gives 0, a sphere.
    straight = std::max(0.0f, std::fabs(height_) * s[axis] - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    float r, h;
    Measure(scale, r, h);
    // Written negated so that a NaN radius is refused too.
    if (!(r > 0.0f)) return nullptr;
    switch (std::clamp(direction_, 0, 2)) {
        case kX:
            // Bullet's height excludes the caps, hence h and not height_.
            return std::make_unique<btCapsuleShapeX>(btScalar(r), btScalar(h));
        case kZ:
            return std::make_unique<btCapsuleShapeZ>(btScalar(r), btScalar(h));
        default:
            return std::make_unique<btCapsuleShape>(btScalar(r), btScalar(h));
    }
}

float CapsuleCollider::Volume(Vec3 scale) const {
    float r, h;
    Measure(scale, r, h);
    return kPi * r * r * h + 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace engine
