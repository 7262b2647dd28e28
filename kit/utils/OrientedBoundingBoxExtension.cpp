/*
 * Both queries project the point's offset from the centre onto each turned axis and compare it
 * with half the edge length, so no inverse rotation is needed. The orientation must be a unit
 * quaternion for these projections to be true distances.
 */
#include "kit/utils/OrientedBoundingBoxExtension.h"

#include <glm/geometric.hpp>

using engine::Vec3;

namespace {
Vec3 Axis(const OrientedBoundingBox& obb, int i) {
    static const Vec3 kAxes[3] = {engine::kRight, engine::kUp, engine::kForward};
    return obb.orientation * kAxes[i];
}
}  // namespace

bool OrientedBoundingBoxExtension::Contains(const OrientedBoundingBox& obb, Vec3 point) {
    const Vec3 offset = point - obb.center;
    for (int i = 0; i < 3; ++i) {
        const float d = glm::dot(offset, Axis(obb, i));
        if (d > obb.size[i] * 0.5f || d < obb.size[i] * -0.5f) return false;
    }
    return true;
}

Vec3 OrientedBoundingBoxExtension::ClosestPoint(const OrientedBoundingBox& obb, Vec3 point) {
    const Vec3 offset = point - obb.center;
    Vec3 closest = obb.center;
    for (int i = 0; i < 3; ++i) {
        const Vec3 axis = Axis(obb, i);
        const float d = glm::dot(offset, axis);
        const float half = obb.size[i] * 0.5f;
        // With half 1, a projection of 3 adds 1 and one of 0.4 adds 0.4.
        closest += axis * (d > half ? half : (d < -half ? -half : d));
    }
    return closest;
}
