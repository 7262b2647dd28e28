#pragma once
// Puts a group of 3D bodies back where they were when the component was created: the bodies
// found then in its object tree, at rest, at their recorded local placement.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"

class BodyResetter final : public engine::Behaviour {
    JELLY_COMPONENT(BodyResetter)
public:
    void Reflect(engine::FieldVisitor& v) override {}

    void Reset();

    std::size_t bodyCount() const { return _bodies.size(); }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Rigidbody>> _bodies;
    std::vector<engine::Quat> _localRotations;
    std::vector<engine::Vec3> _localPositions;
};
