/*
 * Maps t to one segment and the fraction along it, then blends four neighbouring points fetched
 * through Point, which deals with indexes past the ends.
 */
#include "kit/camera/Spline.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

void Spline::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_points", _points);
    engine::Field(v, "_closed", _closed);
}

engine::Vec3 Spline::Point(int i) const {
    const int n = static_cast<int>(_points.size());
    // The second modulo handles negative indexes: with 4 points, −1 % 4 is −1, plus 4 is 3, the
    // last point.
    if (_closed) return _points[static_cast<std::size_t>(((i % n) + n) % n)];
    return _points[static_cast<std::size_t>(engine::Clamp(i, 0, n - 1))];
}

engine::Vec3 Spline::EvaluateLocalPosition(float t) const {
    const int n = static_cast<int>(_points.size());
    if (n == 0) return {0, 0, 0};
    if (n == 1) return _points[0];
    const int segments = _closed ? n : n - 1;
    const float x = engine::Clamp01(t) * static_cast<float>(segments);
    // At t = 1 with 4 open points x is 3; the cap picks segment 2 with u = 1, which lands on the
    // last point.
    const int i = std::min(static_cast<int>(std::floor(x)), segments - 1);
    const float u = x - static_cast<float>(i);
    const engine::Vec3 p0 = Point(i - 1), p1 = Point(i), p2 = Point(i + 1), p3 = Point(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

engine::Vec3 Spline::EvaluatePosition(float t) const {
    return transform().TransformPoint(EvaluateLocalPosition(t));
}
