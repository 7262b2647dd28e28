#pragma once
// BodyRotationStabilizer: a torque spring that pulls a 3D rigid body's up axis toward _freeAxes
// while leaving it free to turn about that axis. Stiffness _springStrength per radian, damping
// _springDamper on all angular motion, applied as angular acceleration (inertia ignored).
//
// In a scene or prefab file:
//   {"type": "BodyRotationStabilizer", "fields": {"_springStrength": 40, "_springDamper": 4}}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics3d/Rigidbody.h"

class BodyRotationStabilizer : public engine::Behaviour {
    JELLY_COMPONENT(BodyRotationStabilizer)
public:
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float _springStrength = 25;
    float _springDamper = 1;
    engine::Vec3 _freeAxes{0, 1, 0};
    engine::Ref<engine::Rigidbody> _body;
};
