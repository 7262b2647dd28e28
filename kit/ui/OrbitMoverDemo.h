#pragma once
// OrbitMoverDemo (gallery): moves its object round an ellipse about `_center` in the x-y plane,
// `_radii` world units across, one turn every `_period` seconds; the radar's target rides it in
// and out of view.
//
// In a scene or prefab file:
//   {"type": "OrbitMoverDemo", "fields": {"_center": [0, 0], "_radii": [6, 9], "_period": 14}}
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

class OrbitMoverDemo final : public engine::Behaviour {
    JELLY_COMPONENT(OrbitMoverDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_center", _center);
        engine::Field(v, "_radii", _radii);
        engine::Field(v, "_period", _period);
    }

protected:
    void Update() override;

private:
    engine::Vec3 _center{0, 0, 0};
    engine::Vec2 _radii{12, 16};
    float _period = 12;
};
