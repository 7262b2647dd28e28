#pragma once
// OrientedBoundingBoxExtension: point queries against an oriented box. A point on a face counts
// as inside; a box with a negative size contains nothing.
#include "engine/math/Types.h"
#include "kit/utils/OrientedBoundingBox.h"

class OrientedBoundingBoxExtension {
public:
    static bool Contains(const OrientedBoundingBox& obb, engine::Vec3 point);
    // The point of the box nearest to `point`; a point inside returns itself (up to rounding).
    static engine::Vec3 ClosestPoint(const OrientedBoundingBox& obb, engine::Vec3 point);
};
