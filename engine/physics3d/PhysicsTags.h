#pragma once
// What a Bullet collision object's user pointer holds, told apart by its user index.

namespace engine::physics3d {

inline constexpr int kRigidbodyTag = 1;  // a Rigidbody (its compound's children are Colliders)
inline constexpr int kColliderTag = 2;   // a Collider standing alone (static, or a trigger)

}  // namespace engine::physics3d
