#pragma once
// Value types of the engine's maths, on GLM.
//
// Conventions, written once:
// - World space is left-handed with +Y up. An object's right, up and forward are its local
//   +X, +Y, +Z. A positive angle about world up turns +Z toward +X.
// - Angles are degrees at every API unless a name says Radians.
// - Rotations are unit quaternions; A * B applies B first, then A.
// - Euler angles (x, y, z): roll z about forward first, then pitch x about right, then heading
//   y about up. Decomposition gives each angle in [0, 360).
// - The look rotation of a zero direction is the identity.
// - The 2D physics angle is counter-clockwise positive as seen by the camera.
// - Screen positions are pixels with the origin at the bottom-left corner.
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm::quat(w, x, y, z)
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

}  // namespace engine
