/*
 * Describes a ball to the physics engine. The stored radius is multiplied by the largest scale
 * component, and both the Bullet shape and the volume are computed from that product.
 */
#include "engine/physics3d/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

namespace {
float Scaled(float r, Vec3 s) {
    return std::fabs(r) * std::max({s.x, s.y, s.z});
}
}  // namespace

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "_radius", radius_, Range{0, 10000});
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    const float r = Scaled(radius_, scale);
    // Negated so that a NaN radius yields no shape, just as zero does.
    if (!(r > 0.0f)) return nullptr;
    return std::make_unique<btSphereShape>(btScalar(r));
}

float SphereCollider::Volume(Vec3 scale) const {
    const float r = Scaled(radius_, scale);
    return 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace engine
