/*
 * Goes through world space: the screen point is placed at the given depth, then the camera's
 * transform turns it into a local point.
 */
#include "kit/ui/CameraProjector.h"

#include "engine/core/Transform.h"

engine::Vec3 CameraProjector::ConvertMousePositionToCameraSpace(engine::Vec3 mousePositionInScreenSpace,
                                                                float distance) const {
    const engine::Camera& camera = *_camera;
    const engine::Vec3 world =
        camera.ScreenToWorldPoint({mousePositionInScreenSpace.x, mousePositionInScreenSpace.y, distance});
    return camera.transform().InverseTransformPoint(world);
}
