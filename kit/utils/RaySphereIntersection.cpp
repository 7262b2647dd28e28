/*
 * Solves in x and y where a ray meets a circle, and draws the sphere, the ray and, on a hit, a
 * marker from fields that Awake has shifted by the object's position.
 */
#include "kit/utils/RaySphereIntersection.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "kit/utils/GizmoLines.h"

// Puts origin + t * direction into the circle's equation and solves a*t^2 + b*t + c = 0. From (-3,
// 0) along (1, 0) with radius 1 around (0, 0): a = 1, b = -6, c = 8, discriminant 4, so t1 = 4
// (far) and t2 = 2 (near).
bool RaySphereIntersection::DetectIntersection(const engine::Ray& ray, engine::Vec2 center, float radius,
                                               float& t1, float& t2) {
    const engine::Vec2 o = engine::Vec2(ray.origin.x, ray.origin.y) - center;
    const engine::Vec2 v(ray.direction.x, ray.direction.y);
    const float a = glm::dot(v, v);
    const float b = 2 * glm::dot(v, o);
    const float c = glm::dot(o, o) - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    const float s = std::sqrt(discriminant);
    t1 = (s - b) / (2 * a);
    t2 = (-b - s) / (2 * a);
    // A discriminant of 0 is a tangent hit with t1 equal to t2; a is 0 when the direction has no x
    // or y part. Negative parameters still count, so a circle behind the origin returns true.
    return discriminant >= 0 && a > 0;
}

void RaySphereIntersection::Reflect(engine::FieldVisitor& v) {
    engine::Renderer::Reflect(v);
    engine::Field(v, "_radius", _radius);
    engine::Field(v, "_center", _center);
    engine::Field(v, "_rayOrigin", _rayOrigin);
    engine::Field(v, "_rayDirection", _rayDirection);
}

void RaySphereIntersection::Awake() {
    const engine::Vec3 position = transform().position();
    // A second call would add the position again.
    _center += position;
    _rayOrigin += position;
}

void RaySphereIntersection::Emit(engine::RenderPass& pass) {
    constexpr engine::Color kBlue{0, 0, 1, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1}, kGreen{0, 1, 0, 1};
    constexpr float kDot = 0.1f;
    GizmoLines::WireSphere(pass, _center, _radius, kBlue);
    GizmoLines::SolidSphere(pass, _rayOrigin, kDot, kYellow);
    GizmoLines::Line(pass, _rayOrigin, _rayOrigin + _rayDirection, kGreen);
    const float length = glm::length(_rayDirection);
    if (length <= 0) return;  // no direction, no ray to meet the circle
    float t1 = 0, t2 = 0;
    // A miss leaves both parameters not-a-number: no meeting point to mark.
    if (!DetectIntersection({_rayOrigin, _rayDirection / length}, {_center.x, _center.y}, _radius, t1, t2)) return;
    // Along the direction as typed: with a unit direction, the far meeting point.
    GizmoLines::SolidSphere(pass, _rayOrigin + _rayDirection * t1, kDot, kGreen);
}
