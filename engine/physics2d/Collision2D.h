#pragma once
// A 2D collision-begin report, as a component receives it in OnCollisionEnter2D: the two parties
// started touching during the last physics step. The plain names describe the OTHER party; the
// own* names the side receiving the report. Handed out after the step, never during it.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SoftBody2D;

struct Collision2D {
    // The other party's object: its collider's object, or its soft body's.
    Ref<GameObject> gameObject;
    Ref<Collider2D> collider;    // null when the other party is a soft body
    Ref<Rigidbody2D> rigidbody;  // null when the other collider has no body of its own (static)
    Ref<SoftBody2D> softBody;    // set when the other party is a soft body

    Ref<Collider2D> ownCollider;
    Ref<Rigidbody2D> ownRigidbody;
    Ref<SoftBody2D> ownSoftBody;

    // This side's velocity minus the other's, at the contact, when the touch began (m/s).
    Vec2 relativeVelocity{0.0f, 0.0f};
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace engine
