#pragma once
// Geometry of rings: closed polygons of points, counter-clockwise, edge i running from point i
// to point i + 1 (wrapping). Internal to the soft-body solver.
#include <algorithm>
#include <limits>

#include "engine/math/Types.h"

namespace engine::soft::detail {

inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Outward normal direction of an edge running along d on a counter-clockwise ring.
inline Vec2 RightPerp(Vec2 d) {
    return {d.y, -d.x};
}

inline Vec2 LeftPerp(Vec2 d) {
    return {-d.y, d.x};
}

// Signed area, positive for a counter-clockwise ring. Taken about the first point so that rings
// far from the origin keep their precision.
inline float RingArea(const Vec2* x, int n) {
    const Vec2 o = x[0];
    float twice = 0.0f;
    for (int i = 1; i + 1 < n; ++i) twice += Cross(x[i] - o, x[i + 1] - o);
    return 0.5f * twice;
}

inline Vec2 RingCentroid(const Vec2* x, int n) {
    Vec2 sum{0.0f, 0.0f};
    for (int i = 0; i < n; ++i) sum += x[i];
    return sum / float(n);
}

// Nearest edge of a ring to p, and whether p lies inside the ring (even-odd rule).
struct RingQuery {
    int edge = -1;   // edge from point `edge` to the next one
    float t = 0.0f;  // where along it the nearest point lies, 0..1
    float distanceSq = std::numeric_limits<float>::max();
    bool inside = false;
};

inline RingQuery QueryRing(const Vec2* x, int n, Vec2 p) {
    RingQuery q;
    bool inside = false;
    for (int i = n - 1, j = 0; j < n; i = j++) {
        const Vec2 a = x[i];
        const Vec2 b = x[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const float xc = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < xc) inside = !inside;
        }
        const Vec2 e = b - a;
        const float ee = glm::dot(e, e);
        const float t = ee > 0.0f ? std::clamp(glm::dot(p - a, e) / ee, 0.0f, 1.0f) : 0.0f;
        const Vec2 d = p - (a + e * t);
        const float dd = glm::dot(d, d);
        if (dd < q.distanceSq) {
            q.distanceSq = dd;
            q.edge = i;
            q.t = t;
        }
    }
    q.inside = inside;
    return q;
}

// Proper crossing of segments ab and cd: touching ends and collinear overlap do not count.
inline bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    if (!((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f))) return false;
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return (d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f);
}

// Whether two edges that share no point cross.
inline bool RingCrossesItself(const Vec2* x, int n) {
    for (int i = 0; i < n; ++i) {
        const Vec2 a = x[i];
        const Vec2 b = x[(i + 1) % n];
        const Vec2 lo = glm::min(a, b);
        const Vec2 hi = glm::max(a, b);
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // edges n-1 and 0 share point 0
            const Vec2 c = x[j];
            const Vec2 d = x[(j + 1) % n];
            if (std::max(c.x, d.x) < lo.x || std::min(c.x, d.x) > hi.x) continue;
            if (std::max(c.y, d.y) < lo.y || std::min(c.y, d.y) > hi.y) continue;
            if (SegmentsCross(a, b, c, d)) return true;
        }
    }
    return false;
}

}  // namespace engine::soft::detail
