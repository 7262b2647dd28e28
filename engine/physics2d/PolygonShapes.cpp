/*
 * Turns point lists into geometry that Box2D accepts. SplitConvex welds a ring, makes it
 * counter-clockwise and cuts it into convex pieces: a ring that is already convex becomes a fan,
 * others go through ear clipping and then merging. The helpers pass indices into the welded points
 * and rely on that winding. MakePolygon takes one piece's corners, rebuilds their hull and refuses
 * degenerate ones, while WeldChain separately thins a chain's points. Nothing is kept between
 * calls.
 */
#include "engine/physics2d/PolygonShapes.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

namespace engine::physics2d {

namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(std::span<const Vec2> ring) {
    float a = 0.0f;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Vec2 p = ring[i], q = ring[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

// Counter-clockwise and every corner turning left (straight corners allowed).
bool IsConvex(std::span<const Vec2> pts, std::span<const int> idx) {
    const std::size_t n = idx.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[idx[i]], b = pts[idx[(i + 1) % n]], c = pts[idx[(i + 2) % n]];
        if (Cross(a, b, c) < -1e-7f) return false;
    }
    return true;
}

// Needs a, b, c counter-clockwise; a point on the border counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise ring into index triangles.
void Triangulate(std::span<const Vec2> pts, std::vector<std::vector<int>>& tris) {
    std::vector<int> left(pts.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = int(i);
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vec2 a = pts[left[(i + n - 1) % n]], b = pts[left[i]], c = pts[left[(i + 1) % n]];
            // A straight or inward corner cannot be an ear.
            if (Cross(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const int k = left[j];
                // The candidate's own corners lie on its border and would otherwise always block
                // it.
                if (k == left[(i + n - 1) % n] || k == left[i] || k == left[(i + 1) % n]) continue;
                if (InTriangle(pts[k], a, b, c)) empty = false;
            }
            if (empty) ear = i;
        }
        if (ear == n) {
            // No clean ear (a crossing or straight run): drop the flattest corner and go on.
            float best = INFINITY;
            for (std::size_t i = 0; i < n; ++i) {
                const float c =
                    std::fabs(Cross(pts[left[(i + n - 1) % n]], pts[left[i]], pts[left[(i + 1) % n]]));
                if (c < best) best = c, ear = i;
            }
            // Removing a corner without emitting a triangle still shrinks the ring, so the loop
            // moves toward its end.
            left.erase(left.begin() + long(ear));
            continue;
        }
        tris.push_back({left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]});
        left.erase(left.begin() + long(ear));
    }
    if (left.size() == 3 && Cross(pts[left[0]], pts[left[1]], pts[left[2]]) > 0.0f) tris.push_back(left);
}

// Hertel-Mehlhorn: join neighbouring pieces across their shared edge while the union stays
// convex and small enough.
void MergeConvex(std::span<const Vec2> pts, std::vector<std::vector<int>>& polys) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t p = 0; p < polys.size() && !merged; ++p) {
            for (std::size_t q = p + 1; q < polys.size() && !merged; ++q) {
                const auto& P = polys[p];
                const auto& Q = polys[q];
                // The shared edge's two corners are counted in both pieces, so two triangles give
                // 3 + 3 - 2 = 4.
                if (P.size() + Q.size() - 2 > std::size_t(b2_maxPolygonVertices)) continue;
                // An edge a->b of P that Q walks as b->a.
                for (std::size_t i = 0; i < P.size() && !merged; ++i) {
                    const int a = P[i], b = P[(i + 1) % P.size()];
                    for (std::size_t j = 0; j < Q.size(); ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears in opposite
                        // directions. With P = 0,1,2 and Q = 0,2,3 the edge 2->0 matches, and u
                        // becomes 0,1,2 followed by 3.
                        if (Q[j] != b || Q[(j + 1) % Q.size()] != a) continue;
                        std::vector<int> u;
                        for (std::size_t k = 0; k < P.size(); ++k)
                            u.push_back(P[(i + 1 + k) % P.size()]);  // b .. a
                        for (std::size_t k = 2; k < Q.size(); ++k)
                            u.push_back(Q[(j + k) % Q.size()]);  // after a .. before b
                        if (IsConvex(pts, u)) {
                            polys[p] = std::move(u);
                            // The erase shifts later pieces and can leave Q dangling, so the break
                            // and the merged flag end the scan before Q is read again, and it
                            // restarts from the first pair.
                            polys.erase(polys.begin() + long(q));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

// Input order and winding do not matter, since the hull comes out counter-clockwise; dents are
// filled. On false, out is left untouched.
bool MakePolygon(std::span<const b2Vec2> points, b2PolygonShape& out) {
    // Weld as Box2D would, a little more eagerly, then take the hull (monotone chain).
    std::vector<b2Vec2> pts;
    for (b2Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool unique = true;
        for (b2Vec2 q : pts)
            if (b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop) unique = false;
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return false;
    // The chain below needs the points ordered by x, then y.
    std::sort(pts.begin(), pts.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // The upper side runs back from right to left; t stops it from popping corners of the finished
    // lower side.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, so the repeated last entry is cut off.
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > std::size_t(b2_maxPolygonVertices)) return false;
    float area = 0.0f;
    for (std::size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    if (0.5f * area <= 4.0f * b2_linearSlop * b2_linearSlop) return false;
    out.Set(hull.data(), int(hull.size()));
    return true;
}

// Appends to pieces without clearing it, and adds nothing when fewer than three corners survive
// welding.
void SplitConvex(std::span<const Vec2> ring, std::vector<std::vector<Vec2>>& pieces) {
    std::vector<Vec2> pts;
    for (Vec2 p : ring)
        if (pts.empty() || glm::distance(p, pts.back()) > b2_linearSlop) pts.push_back(p);
    while (pts.size() > 1 && glm::distance(pts.front(), pts.back()) <= b2_linearSlop) pts.pop_back();
    if (pts.size() < 3) return;
    if (SignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<int>> polys;
    std::vector<int> all(pts.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    if (IsConvex(pts, all)) {
        // A fan from the first corner, eight corners a piece.
        const int n = int(pts.size());
        const int step = b2_maxPolygonVertices - 2;
        // Neighbouring fans share a corner, so no gap is left. With ten corners and a step of 6,
        // the pieces are 0,1..7 and 0,7,8,9.
        for (int s = 1; s < n - 1; s += step) {
            std::vector<int> fan{0};
            for (int i = s; i <= std::min(s + step, n - 1); ++i) fan.push_back(i);
            polys.push_back(std::move(fan));
        }
    } else {
        Triangulate(pts, polys);
        MergeConvex(pts, polys);
    }
    for (const auto& poly : polys) {
        std::vector<Vec2> piece;
        for (int i : poly) piece.push_back(pts[i]);
        pieces.push_back(std::move(piece));
    }
}

// Works in place and keeps the order. Unlike MakePolygon it skips non-finite points instead of
// refusing the whole list, and few or no points may remain, so the count needs checking
// afterwards.
void WeldChain(std::vector<b2Vec2>& points, bool closed) {
    std::vector<b2Vec2> kept;
    for (b2Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (kept.empty() || b2DistanceSquared(p, kept.back()) > b2_linearSlop * b2_linearSlop)
            kept.push_back(p);
    }
    // In a loop the last point also joins the first, so trailing points too close to the start go
    // as well.
    if (closed)
        while (kept.size() > 1 &&
               b2DistanceSquared(kept.front(), kept.back()) <= b2_linearSlop * b2_linearSlop)
            kept.pop_back();
    points.swap(kept);
}

}  // namespace engine::physics2d
