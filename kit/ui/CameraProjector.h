#pragma once
// CameraProjector: screen positions turned into the camera's own space, for objects that fly
// under a point on screen while riding with the camera.
//
// In a scene or prefab file:
//   {"type": "CameraProjector", "fields": {"_camera": {"ref": "cam"}}}
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"

class CameraProjector final : public engine::Singleton<CameraProjector> {
    JELLY_COMPONENT(CameraProjector)
public:
    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_camera", _camera); }

    engine::Transform& CameraTransform() const { return _camera->transform(); }
    // Screen pixels (x, y; z ignored) at `distance` world units in front of the camera, as a point
    // in the camera's local space (its position, rotation and scale undone).
    engine::Vec3 ConvertMousePositionToCameraSpace(engine::Vec3 mousePositionInScreenSpace,
                                                   float distance) const;

private:
    engine::Ref<engine::Camera> _camera;
};
