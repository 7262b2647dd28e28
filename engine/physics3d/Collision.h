#pragma once
// A 3D collision-begin report, as a component receives it in OnCollisionEnter: the two colliders
// started touching during the last physics step. The plain names describe the OTHER party; the
// own* names the side receiving the report. Handed out after the step, never during it.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;

struct Collision {
    Ref<GameObject> gameObject;  // the other collider's object
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // null for a static collider

    Ref<Collider> ownCollider;
    Ref<Rigidbody> ownRigidbody;

    // This side's velocity minus the other's, at the contact, when the touch began (m/s).
    Vec3 relativeVelocity{0.0f, 0.0f, 0.0f};
    std::array<ContactPoint, 4> contacts{};
    int contactCount = 0;

    Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace engine
