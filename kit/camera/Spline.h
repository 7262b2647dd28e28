#pragma once
// Spline: a smooth path through control points given in the object's local frame, for tools that
// place things along a path. Positions are Catmull-Rom through every point; t runs 0..1 over the
// whole path (a closed path returns to its first point at 1).
//
// In a scene or prefab file:
//   {"type": "Spline"}
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

class Spline : public engine::Behaviour {
    JELLY_COMPONENT(Spline)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // World position at t (limited to 0..1); the object's position without points.
    engine::Vec3 EvaluatePosition(float t) const;
    // Local position at t.
    engine::Vec3 EvaluateLocalPosition(float t) const;

    std::vector<engine::Vec3>& points() { return _points; }
    bool closed() const { return _closed; }

private:
    engine::Vec3 Point(int i) const;

    std::vector<engine::Vec3> _points;
    bool _closed = false;
};
