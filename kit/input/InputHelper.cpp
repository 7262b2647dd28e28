#include "kit/input/InputHelper.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

engine::Vec3 InputHelper::GetPlaneYIntersection(const engine::Camera& camera,
                                                const engine::Transform& plane) {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Input::mousePosition());
    // The ray is scaled until its height change equals the gap to the plane: from height 10 to 0
    // with direction.y at -0.5, it travels 20 times the direction.
    const float h = plane.position().y;
    return ray.origin - (ray.origin.y - h) * (ray.direction / ray.direction.y);
}
