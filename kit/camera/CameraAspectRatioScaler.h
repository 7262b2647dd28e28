#pragma once
// CameraAspectRatioScaler: keeps a scene framed for one screen shape framed on others, by moving
// its object along its own axes by k = 1 − (reference width ÷ height) ÷ camera aspect, times
// _zoomFactor per axis (x right, y up, z forward). Every fit starts from the local position
// captured on creation, so fits never accumulate. A zero reference width or height disables it.
//
// In a scene or prefab file:
//   {"type": "CameraAspectRatioScaler", "fields": {"_camera": {"ref": "..."}}}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"

class CameraAspectRatioScaler : public engine::Behaviour {
    JELLY_COMPONENT(CameraAspectRatioScaler)
public:
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void FitAspectRatio();

    engine::Vec2 _referenceResolution{0, 0};
    engine::Vec3 _zoomFactor{1, 1, 1};
    bool _alwaysUpdate = false;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _originPosition{0, 0, 0};
};
