/*
 * Turns two input axes into forces on the rigid body that Start finds on the same object. ReadAxis
 * is virtual, so a subclass can supply the axes.
 */
#include "kit/input/CameraMove.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void CameraMove::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_MovementForce", m_MovementForce);
    engine::Field(v, "m_Body", m_Body);
    engine::Companion<engine::Rigidbody>(v);
}

float CameraMove::ReadAxis(std::string_view name) const {
    return engine::Input::GetAxis(name);
}

void CameraMove::Start() {
    m_Body = GetComponent<engine::Rigidbody>();
    assert(m_Body && "CameraMove needs a Rigidbody on its object");
}

void CameraMove::Update() {
    float h = ReadAxis("Horizontal");
    float v = ReadAxis("Vertical");
    const float squared = h * h + v * v;
    // Skips the division near zero length. A deflection of 0.5 gives 0.25, and a full diagonal (1,
    // 1) gives about 0.71 per axis, no stronger than a straight push.
    if (squared >= 0.0000000001f) {
        const float length = std::sqrt(squared);
        const float c = std::min(length, 1.0f);
        h = h / length * c * c;
        v = v / length * c * c;
    }
    m_Body->AddForce(transform().forward() * v * m_MovementForce);
    m_Body->AddForce(transform().right() * h * m_MovementForce);
}
