#pragma once
// OrientedBoundingBox: a box turned in any direction, in world space. `size` holds the full
// edge lengths along the box's own axes (right, up and forward turned by `orientation`).
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

struct OrientedBoundingBox {
    engine::Quat orientation{1, 0, 0, 0};
    engine::Vec3 center{0, 0, 0};
    engine::Vec3 size{0, 0, 0};

    void Reflect(engine::FieldVisitor& v) {
        engine::Field(v, "orientation", orientation);
        engine::Field(v, "center", center);
        engine::Field(v, "size", size);
    }
};
