/*
 * Shifts the object from its starting local position by an amount that depends on how far the
 * camera's shape is from the reference. The start must be captured before the first fit, since the
 * fit itself moves the object. Later fits run each frame, and only when asked for.
 */
#include "kit/camera/CameraAspectRatioScaler.h"

#include <cassert>

#include "engine/core/Transform.h"

void CameraAspectRatioScaler::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_referenceResolution", _referenceResolution);
    engine::Field(v, "_zoomFactor", _zoomFactor);
    engine::Field(v, "_alwaysUpdate", _alwaysUpdate);
    engine::Field(v, "_camera", _camera);
    engine::Field(v, "_originPosition", _originPosition);
}

void CameraAspectRatioScaler::Awake() {
    _camera = engine::Camera::Main();
    _originPosition = transform().localPosition();
    FitAspectRatio();
}

void CameraAspectRatioScaler::Update() {
    if (_alwaysUpdate) FitAspectRatio();
}

void CameraAspectRatioScaler::FitAspectRatio() {
    if (_referenceResolution.y == 0.0f || _referenceResolution.x == 0.0f) return;
    // A file may list the camera after this object; it registers once the tree is awake.
    if (!_camera) _camera = engine::Camera::Main();
    assert(_camera && "CameraAspectRatioScaler needs a main camera in the scene");
    // Zero when the shapes match. A 1080 by 1920 reference is 0.5625; at a camera aspect of 0.45,
    // k = 1 − 1.25 = −0.25, so a z factor of 1 moves the object back a quarter unit.
    const float k = 1.0f - (_referenceResolution.x / _referenceResolution.y) / _camera->aspect();
    engine::Transform& t = transform();
    t.SetLocalPosition(_originPosition + t.forward() * (k * _zoomFactor.z) + t.right() * (k * _zoomFactor.x) +
                       t.up() * (k * _zoomFactor.y));
}
