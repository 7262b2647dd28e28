/*
 * Turns the box's full edge lengths, scaled, into a Bullet box and a volume; a new size reaches
 * the simulation through the base class, which rebuilds the shape.
 */
#include "engine/physics3d/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics3d/BulletConvert.h"

namespace engine {

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "_size", size_);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    MarkDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    const Vec3 half = 0.5f * glm::abs(size_) * scale;
    // The thinnest half extent decides both whether there is a box and its margin: a side of 0.1
    // gives 0.05 and a margin of 0.025.
    const float thinnest = std::min({half.x, half.y, half.z});
    if (!(thinnest > 0.0f)) return nullptr;
    auto box = std::make_unique<btBoxShape>(physics3d::ToBt(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    box->setMargin(btScalar(std::min(0.04f, 0.5f * thinnest)));
    return box;
}

float BoxCollider::Volume(Vec3 scale) const {
    const Vec3 s = glm::abs(size_) * scale;
    return s.x * s.y * s.z;
}

}  // namespace engine
