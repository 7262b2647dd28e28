#pragma once
// One entry of a level palette.
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

struct LevelColors {
    engine::Color Ground;

    void Reflect(engine::FieldVisitor& v) { engine::Field(v, "Ground", Ground); }
};
