#pragma once
// Rotator: a constant spin about _axis in the object's own frame, by
// −(_rotationAnglePerSecond · speedFactor) degrees per second of game time. With the minus sign a
// positive speed about the default axis turns forward toward the left (+Z toward −X). It stands
// still until speedFactor is set.
//
// In a scene or prefab file:
//   {"type": "Rotator", "fields": {"speedFactor": 90}}
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

class Rotator : public engine::Behaviour {
    JELLY_COMPONENT(Rotator)
public:
    void Reflect(engine::FieldVisitor& v) override;

    float speedFactor = 0;

protected:
    void Update() override;

private:
    float _rotationAnglePerSecond = 1;
    engine::Vec3 _axis{0, 1, 0};
};
