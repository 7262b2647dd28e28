#pragma once
// CameraMove: pushes the 3D rigid body on its object with the "Horizontal" and "Vertical" axes:
// a force of m_MovementForce along its right and forward axes per unit of response, the response
// growing with the square of the stick's deflection and at most 1.
//
// In a scene or prefab file:
//   {"type": "CameraMove", "fields": {"m_MovementForce": 12}}
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"

class CameraMove : public engine::Behaviour {
    JELLY_COMPONENT(CameraMove)
public:
    void Reflect(engine::FieldVisitor& v) override;

    float m_MovementForce = 0;

protected:
    void Start() override;
    void Update() override;
    // The named input axis; the platform's by default.
    virtual float ReadAxis(std::string_view name) const;

private:
    engine::Ref<engine::Rigidbody> m_Body;
};
