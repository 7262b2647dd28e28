/*
 * Turns angles into points for partial rings and radial fills. ReadArcCut converts a material's
 * clockwise cuts into a start angle and signed sweep, the form both generators take. SectorOfRect
 * writes a fan clipped to a rectangle into the caller's array, while AppendRingBand adds an
 * indexed strip to growing buffers. Both clamp the sweep to one turn and produce nothing when it
 * is almost zero.
 */
#include "engine/render/ArcGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

ArcCut ReadArcCut(const Material* material) {
    static const int arc1 = Material::PropertyToID("_Arc1");
    static const int arc2 = Material::PropertyToID("_Arc2");
    ArcCut cut;
    float cutEnd = 0, cutStart = 0;
    // Without "_Arc2" the cut stays inactive, even if "_Arc1" is set.
    if (!material || !material->TryGetFloat(arc2, cutEnd)) return cut;
    material->TryGetFloat(arc1, cutStart);
    cut.active = true;
    cutEnd = std::clamp(cutEnd, 0.0f, 360.0f);
    cutStart = std::clamp(cutStart, 0.0f, 360.0f);
    cut.startDeg = 90.0f - cutStart;
    // With "_Arc1" = 30 and "_Arc2" = 90 the start is 60 and the sweep -240, ending at -180. Cuts
    // that together exceed 360 give an empty sweep, not a reversed one.
    cut.sweepDeg = -std::max(0.0f, 360.0f - cutStart - cutEnd);
    return cut;
}

namespace {
// Where the ray from `c` at angle `a` (radians) leaves the rect.
Vec2 BoundaryPoint(Rect r, Vec2 c, float a) {
    const Vec2 d{std::cos(a), std::sin(a)};
    // The direction has unit length, so t is a distance, and the nearest edge line ahead wins. The
    // thresholds avoid dividing by almost zero; one component is always large enough to replace
    // 1e30.
    float t = 1e30f;
    if (d.x > 1e-7f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}
}  // namespace

int SectorOfRect(Rect rect, Vec2 center, float startDeg, float sweepDeg, Vec2* out, int capacity) {
    sweepDeg = std::clamp(sweepDeg, -360.0f, 360.0f);
    if (std::fabs(sweepDeg) < 1e-4f || capacity < 3) return 0;
    const float dir = sweepDeg < 0 ? -1.0f : 1.0f;
    const float start = startDeg * kDeg2Rad, sweep = std::fabs(sweepDeg) * kDeg2Rad;

    // Corners that lie strictly inside the sweep become fan points, in sweep order.
    float cornerOffsets[4];
    int corners = 0;
    const Vec2 cs[4] = {{rect.xMin(), rect.yMin()},
                        {rect.xMax(), rect.yMin()},
                        {rect.xMax(), rect.yMax()},
                        {rect.xMin(), rect.yMax()}};
    for (const Vec2& p : cs) {
        const float a = std::atan2(p.y - center.y, p.x - center.x);
        // Multiplying by dir measures the corner's angle along the sweep, and the next line brings
        // it into one positive turn. For a centred square, start 90 and sweep -90, the top-right
        // corner at 45 gets offset 45 and is kept, while the top-left at 135 gets 315 and is
        // dropped.
        float off = std::fmod((a - start) * dir, 2 * kPi);
        if (off < 0) off += 2 * kPi;
        // Corners on either end ray are left out because the start and end points already cover
        // them.
        if (off > 1e-5f && off < sweep - 1e-5f) cornerOffsets[corners++] = off;
    }
    for (int i = 1; i < corners; ++i)
        for (int j = i; j > 0 && cornerOffsets[j - 1] > cornerOffsets[j]; --j)
            std::swap(cornerOffsets[j - 1], cornerOffsets[j]);

    int n = 0;
    out[n++] = center;
    out[n++] = BoundaryPoint(rect, center, start);
    // Holds back one slot for the end point; the most written is 7: centre, start, four corners,
    // end.
    for (int i = 0; i < corners && n < capacity - 1; ++i)
        out[n++] = BoundaryPoint(rect, center, start + dir * cornerOffsets[i]);
    out[n++] = BoundaryPoint(rect, center, start + dir * sweep);
    return n;
}

void AppendRingBand(float inner, float outer, float startDeg, float sweepDeg, std::vector<Vec3>& positions,
                    std::vector<Vec2>& uvs, std::vector<int>& indices) {
    sweepDeg = std::clamp(sweepDeg, -360.0f, 360.0f);
    if (std::fabs(sweepDeg) < 1e-4f || outer <= 0) return;
    // No segment spans more than 6 degrees: a sweep of 90 gives 15 segments, 32 vertices and 90
    // indices.
    const int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(sweepDeg) / 6.0f)));
    // Indices start after the vertices already present, so several bands can share the buffers.
    const int base = static_cast<int>(positions.size());
    const float k = 0.5f / outer;
    for (int i = 0; i <= segments; ++i) {
        const float a =
            (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
        const Vec2 d{std::cos(a), std::sin(a)};
        for (float radius : {inner, outer}) {
            const Vec2 p = d * radius;
            positions.emplace_back(p, 0.0f);
            uvs.emplace_back(0.5f + p.x * k, 0.5f + p.y * k);
        }
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices come in inner, outer pairs, so a + 2 and a + 3 are the next pair. The winding
        // flips with the sign of the sweep.
        const int a = base + i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine
