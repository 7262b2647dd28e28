#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a 3D ray or line cast met first.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // null for a static collider
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};  // of the surface hit, facing the ray
    float distance = 0.0f;          // from the cast's origin, world units

    Transform* transform() const;
    explicit operator bool() const { return collider.Get() != nullptr; }
};

}  // namespace engine
