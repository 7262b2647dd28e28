#pragma once
// Pointer rays against the ground.
#include "engine/math/Types.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class InputHelper {
public:
    // Where the ray from the camera through the pointer's screen position meets the horizontal
    // plane at plane's world height. The ray must not run parallel to that plane.
    static engine::Vec3 GetPlaneYIntersection(const engine::Camera& camera, const engine::Transform& plane);
};
