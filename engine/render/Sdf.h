#pragma once
// Signed distances for drawing generated art: negative inside a shape, positive outside, in the
// same units as the point (pixels on an ArtCanvas). Combine with Union (min), Intersect (max) and
// Subtract; Round grows a shape by a radius and rounds its corners.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/Types.h"

namespace engine::sdf {

inline float Circle(Vec2 p, Vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

// A box of half-size `half` with corners rounded by `radius` (<= the smaller half side).
inline float RoundedBox(Vec2 p, Vec2 center, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - center) - half + Vec2{radius, radius};
    return glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A line segment thickened to `radius` (a capsule).
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - radius;
}

// The band of width `thickness` centred on the circle of `radius`.
inline float Ring(Vec2 p, Vec2 center, float radius, float thickness) {
    return std::fabs(glm::length(p - center) - radius) - thickness * 0.5f;
}

// A closed polygon, either winding (exact distance, even-odd inside test).
inline float Polygon(Vec2 p, std::span<const Vec2> v) {
    const std::size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = glm::dot(e, e);
        const Vec2 b = w - e * (len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// The part of a ring between two angles (degrees, counter-clockwise from +x), with round ends.
inline float Arc(Vec2 p, Vec2 center, float radius, float thickness, float fromDeg, float toDeg) {
    const Vec2 d = p - center;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    const float mid = (fromDeg + toDeg) * 0.5f, half = std::fabs(toDeg - fromDeg) * 0.5f;
    float off = std::fmod(a - mid + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(off) <= half) return std::fabs(glm::length(d) - radius) - thickness * 0.5f;
    const float end = (off > 0 ? mid + half : mid - half) * kDeg2Rad;
    const Vec2 tip = center + Vec2{std::cos(end), std::sin(end)} * radius;
    return glm::length(p - tip) - thickness * 0.5f;
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Subtract(float shape, float cut) {
    return std::max(shape, -cut);
}
// Smooth union: blends the two shapes over distance k (blobby joins).
inline float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace engine::sdf
