/*
 * Puts the ray, flattened to x and y, into the circle's equation and solves the quadratic a*t*t +
 * b*t + c = 0.
 */
#include "kit/utils/RaySphereIntersection.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

bool RaySphereIntersection::DetectIntersection(const engine::Ray& ray, engine::Vec2 center, float radius,
                                               float& t1, float& t2) {
    const engine::Vec2 o = engine::Vec2(ray.origin.x, ray.origin.y) - center;
    const engine::Vec2 v(ray.direction.x, ray.direction.y);
    const float a = glm::dot(v, v);
    const float b = 2 * glm::dot(v, o);
    const float c = glm::dot(o, o) - radius * radius;
    // From (-3, 0) along (1, 0) to a unit circle at the origin: a = 1, b = -6, c = 8, discriminant
    // 4, so t1 = 4 and t2 = 2.
    const float discriminant = b * b - 4 * a * c;
    const float s = std::sqrt(discriminant);
    t1 = (s - b) / (2 * a);
    t2 = (-b - s) / (2 * a);
    // A ray along z has a = 0 and no usable parameters, so test the result before using t1 or t2.
    return discriminant >= 0 && a > 0;
}

void RaySphereIntersection::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_radius", _radius);
    engine::Field(v, "_center", _center);
    engine::Field(v, "_rayOrigin", _rayOrigin);
    engine::Field(v, "_rayDirection", _rayDirection);
}

void RaySphereIntersection::Awake() {
    const engine::Vec3 position = transform().position();
    _center += position;
    _rayOrigin += position;
}
