#pragma once
// OrbitCamera: orbits a focus object at `distance`, late in every frame after the focus moved.
//
// The focus point lags the focus object by at most focusRadius and is pulled back by
// focusCentering (the fraction of the lag removed per second). The "Vertical" and "Horizontal"
// input axes turn pitch and heading at rotationSpeed degrees per second per unit of input, applied
// twice a frame (so 2 · rotationSpeed in effect: the tuning of the shipped rigs relies on it).
// alignDelay seconds (unscaled) after the last manual input the camera swings behind the direction
// the focus moves in, slowing within alignSmoothRange degrees of that heading or its opposite.
// Pitch stays within [minVerticalAngle, maxVerticalAngle], heading within 0..360.
//
// In a scene or prefab file:
//   {
//     "type": "OrbitCamera",
//     "enabled": false,
//     "fields": {
//       "focus": {"ref": "runner"},
//       "distance": 14,
//       "orbitAngles": [35, 0],
//       "focusRadius": 1.5
//     }
//   }
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

class OrbitCamera : public engine::Behaviour {
    JELLY_COMPONENT(OrbitCamera)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // Heading of a unit ground direction (x, z) in degrees: 0 is world +Z, 90 world +X.
    static float GetAngle(engine::Vec2 direction);

    engine::Vec2 OrbitAngles() const { return orbitAngles; }
    engine::Vec3 FocusPoint() const { return focusPoint; }

protected:
    void Awake() override;
    void LateUpdate() override;
    // The named input axis; the platform's by default.
    virtual float ReadAxis(std::string_view name) const;

private:
    void UpdateFocusPoint();
    bool ManualRotation();
    bool AutomaticRotation();
    void ConstrainAngles();

    engine::Ref<engine::Transform> focus;
    float distance = 5;
    float focusRadius = 1;
    float focusCentering = 0.5f;
    engine::Vec2 orbitAngles{45, 0};  // x pitch, y heading; degrees
    float rotationSpeed = 90;
    float minVerticalAngle = -30;
    float maxVerticalAngle = 60;
    float alignDelay = 5;
    float alignSmoothRange = 45;
    engine::Vec3 focusPoint{0, 0, 0};
    engine::Vec3 previousFocusPoint{0, 0, 0};
    float lastManualRotationTime = 0;
};
