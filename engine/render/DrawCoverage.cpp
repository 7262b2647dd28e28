/*
 * Measures the area a frame's draws touch by geometry alone, without rasterising. Each batch is
 * reduced to a box, the target cut by the batch's clip; a fill adds its rectangle's overlap with
 * that box, and geometry adds the clipped area of its triangles. The sum is a fractional pixel
 * area, and dividing it by the target's area gives the average number of layers per pixel.
 */
#include "engine/render/DrawCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// A triangle clipped to an axis-aligned box (Sutherland-Hodgman): at most 7 points survive.
double ClippedTriangleArea(const SDL_FPoint (&tri)[3], const Box& box) {
    SDL_FPoint a[9], b[9];
    int n = 3;
    for (int i = 0; i < 3; ++i) a[i] = tri[i];
    // One pass keeps the polygon's part on the inner side of one box edge, writing to b because a
    // is still being read. cross runs only when p and q lie on opposite sides, so its divisor is
    // not zero.
    const auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint p = a[i], q = a[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) b[m++] = p;
            if (pin != qin) b[m++] = cross(p, q);
        }
        n = m;
        std::copy(b, b + m, a);
    };
    const auto atX = [](float x) {
        return [x](SDL_FPoint p, SDL_FPoint q) {
            const float t = (x - p.x) / (q.x - p.x);
            return SDL_FPoint{x, p.y + (q.y - p.y) * t};
        };
    };
    const auto atY = [](float y) {
        return [y](SDL_FPoint p, SDL_FPoint q) {
            const float t = (y - p.y) / (q.y - p.y);
            return SDL_FPoint{p.x + (q.x - p.x) * t, y};
        };
    };
    clip([&](SDL_FPoint p) { return p.x >= box.x0; }, atX(box.x0));
    clip([&](SDL_FPoint p) { return p.x <= box.x1; }, atX(box.x1));
    clip([&](SDL_FPoint p) { return p.y >= box.y0; }, atY(box.y0));
    clip([&](SDL_FPoint p) { return p.y <= box.y1; }, atY(box.y1));
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = a[i], q = a[(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    // The absolute value accepts either winding, and an emptied polygon gives 0. For example,
    // (0,0), (20,0), (0,20) in a 10 by 10 box leaves the full square: twice is 200, the area 100.
    return std::fabs(twice) * 0.5;
}

Box Intersect(Box a, const SDL_Rect& r) {
    return Box{std::max(a.x0, float(r.x)), std::max(a.y0, float(r.y)), std::min(a.x1, float(r.x + r.w)),
               std::min(a.y1, float(r.y + r.h))};
}

double Area(const Box& b) {
    // Intersect returns an inverted box when nothing overlaps. Both sides are tested because two
    // negative lengths would multiply to a positive area.
    return b.x1 > b.x0 && b.y1 > b.y0 ? double(b.x1 - b.x0) * double(b.y1 - b.y0) : 0.0;
}

}  // namespace

double CoveredPixels(const DrawList& list) {
    const Box target{0, 0, float(list.targetWidth()), float(list.targetHeight())};
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    double covered = 0;
    for (const DrawList::Batch& batch : list.batches()) {
        const Box box = batch.clipped ? Intersect(target, batch.clip) : target;
        if (batch.kind == DrawList::Kind::Fill) {
            covered += Area(Intersect(box, batch.fillRect));
            continue;
        }
        if (Area(box) <= 0) continue;
        for (int i = 0; i + 2 < batch.indexCount; i += 3) {
            SDL_FPoint tri[3];
            for (int k = 0; k < 3; ++k)
                tri[k] = vertices[std::size_t(batch.firstVertex + indices[std::size_t(batch.firstIndex + i + k)])]
                             .position;
            covered += ClippedTriangleArea(tri, box);
        }
    }
    return covered;
}

double Overdraw(const DrawList& list) {
    const double pixels = double(list.targetWidth()) * double(list.targetHeight());
    return pixels > 0 ? CoveredPixels(list) / pixels : 0.0;
}

}  // namespace engine
