#pragma once
// Sits on the root of every level template and names the board that the player turns.
#include "engine/core/Behaviour.h"
#include "engine/physics2d/Rigidbody2D.h"

class LevelEnvironent final : public engine::Behaviour {
    JELLY_COMPONENT(LevelEnvironent)
public:
    engine::Ref<engine::Rigidbody2D> rotationTarget;

    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "rotationTarget", rotationTarget, engine::kRequired); }
};
