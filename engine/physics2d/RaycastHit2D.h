#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// What a 2D ray cast met first.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // null for a collider without a body
    Vec2 point{0.0f, 0.0f};
    Vec2 normal{0.0f, 0.0f};  // of the surface hit, facing the ray
    float distance = 0.0f;    // from the ray's origin, world units
    float fraction = 0.0f;    // of the cast's length

    explicit operator bool() const { return collider.Get() != nullptr; }
};

}  // namespace engine
