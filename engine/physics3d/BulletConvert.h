#pragma once
// Everything that crosses between the engine's maths and Bullet's, in one place. Bullet does not
// care about handedness: the engine's left-handed, +Y-up world goes in as it is, and quaternions
// keep their meaning (A * B applies B first in both).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Types.h"

namespace engine::physics3d {

inline btVector3 ToBt(Vec3 v) {
    return {btScalar(v.x), btScalar(v.y), btScalar(v.z)};
}
inline Vec3 ToVec3(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(Quat q) {
    return {btScalar(q.x), btScalar(q.y), btScalar(q.z), btScalar(q.w)};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::physics3d
