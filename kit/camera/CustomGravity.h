#pragma once
// CustomGravity: a constant force on the 3D rigid body of its object every physics step (a gravity
// of its own; the body's own gravity setting is left alone). By default an acceleration, so mass
// does not matter.
//
// In a scene or prefab file:
//   {"type": "CustomGravity", "fields": {"force": [0, -2]}}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics3d/ForceMode.h"
#include "engine/physics3d/Rigidbody.h"

class CustomGravity : public engine::Behaviour {
    JELLY_COMPONENT(CustomGravity)
public:
    void Reflect(engine::FieldVisitor& v) override;

    engine::Vec3 force{0, -9.81f, 0};
    engine::ForceMode forceMode = engine::ForceMode::Acceleration;

    engine::Rigidbody* Body() const { return _body.Get(); }
    void SetYGravity(float yGravity) { force.y = yGravity; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _body;
};
