/*
 * Turns sprites into textured triangles in a DrawList. The public functions choose the geometry
 * and matching texture coordinates in the element's local pixels, and the shared Emit step applies
 * the ScreenTransform and writes vertices and indices. Whole and straight-cut sprites take one
 * quad, sliced ones up to nine, and pies a fan around the rect's centre. A missing texture or
 * non-positive alpha ends a draw before anything is written.
 */
#include "engine/render/SpriteDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ArcGeometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

// Scales along the element's own axes, then turns them. With pivot (10, 0), 90 degrees and unit
// scale, the axes become (0, 1) and (-1, 0) and the origin (10, -10), so Apply maps (10, 0) back
// to itself.
ScreenTransform ScreenTransform::Around(Vec2 pivot, float degrees, Vec2 scale) {
    const float a = degrees * kDeg2Rad;
    const Vec2 x = Vec2{std::cos(a), std::sin(a)} * scale.x;
    const Vec2 y = Vec2{-std::sin(a), std::cos(a)} * scale.y;
    // pivot stays put: origin + pivot.x * x + pivot.y * y = pivot
    return ScreenTransform{pivot - x * pivot.x - y * pivot.y, x, y};
}

namespace {

// Writes a fan (points[0] the hub) or, with `quad`, a 4-point quad, mapping local points to uvs.
void Emit(DrawList& list, const Texture* tex, BlendMode blend, const Vec2* points, int n, Rect rect, Rect uv,
          SDL_Color color, const ScreenTransform& to) {
    // Fewer than three points make no triangle, and the rect's sides are divisors below.
    if (n < 3 || rect.width <= 0 || rect.height <= 0) return;
    // A fan of n points has n - 2 triangles: a quad takes 4 vertices and 6 indices.
    DrawList::Writer w = list.Allocate(tex, blend, n, (n - 2) * 3);
    for (int i = 0; i < n; ++i) {
        // The point's share of the rect picks the same share of the uv rect, so a pie cuts the
        // image without distorting it.
        const Vec2 f{(points[i].x - rect.x) / rect.width, (points[i].y - rect.y) / rect.height};
        w.vertices[i] = SDL_Vertex{list.ToSdl(to.Apply(points[i])), color,
                                   DrawList::ToSdlUv({uv.x + f.x * uv.width, uv.y + f.y * uv.height})};
    }
    // Triangles share point 0: a quad becomes (0, 1, 2) and (0, 2, 3), offset by the writer's
    // base.
    for (int i = 0; i + 2 < n; ++i) {
        w.indices[i * 3] = w.base;
        w.indices[i * 3 + 1] = w.base + i + 1;
        w.indices[i * 3 + 2] = w.base + i + 2;
    }
}

void EmitRect(DrawList& list, const Texture* tex, BlendMode blend, Rect r, Rect uv, SDL_Color color,
              const ScreenTransform& to) {
    const Vec2 p[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Emit(list, tex, blend, p, 4, r, uv, color, to);
}

}  // namespace

void DrawSprite(DrawList& list, const Sprite& sprite, Rect rect, Color color, const ScreenTransform& to,
                BlendMode blend) {
    if (!sprite.texture() || color.a <= 0) return;
    EmitRect(list, sprite.texture(), blend, rect, sprite.uvRect(), ToSdlColor(color), to);
}

void DrawSlicedSprite(DrawList& list, const Sprite& sprite, Rect rect, Color color, float borderScale,
                      bool fillCenter, const ScreenTransform& to, BlendMode blend) {
    const Texture* tex = sprite.texture();
    if (!tex || color.a <= 0) return;
    const Vec4 border = sprite.border();
    // With no border there is nothing to keep unstretched, so one quad replaces the grid.
    if (border == Vec4{0, 0, 0, 0}) {
        DrawSprite(list, sprite, rect, color, to, blend);
        return;
    }
    float l = border.x * borderScale, b = border.y * borderScale, r = border.z * borderScale,
          t = border.w * borderScale;
    // Borders larger than the rect shrink together instead of overlapping.
    if (l + r > rect.width && l + r > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no middle column.
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const Rect uv = sprite.uvRect();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
    // Texture cuts use the unscaled border, even when the drawn border was scaled or shrunk; the
    // whole border image is then fitted into the smaller cell.
    const float us[4] = {uv.xMin(), uv.xMin() + border.x / tw, uv.xMax() - border.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border.y / th, uv.yMax() - border.w / th, uv.yMax()};
    const SDL_Color c = ToSdlColor(color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (!fillCenter && i == 1 && j == 1) continue;
            const Rect cell = Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            // Shrunk or zero borders leave empty cells, which need no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            EmitRect(list, tex, blend, cell, Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]), c, to);
        }
}

void DrawFilledSprite(DrawList& list, const Sprite& sprite, Rect rect, Color color, const FillSpec& fill,
                      const ScreenTransform& to, BlendMode blend) {
    const Texture* tex = sprite.texture();
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (!tex || color.a <= 0 || amount <= 0) return;
    const Rect uv = sprite.uvRect();
    const SDL_Color c = ToSdlColor(color);
    if (fill.method == FillMethod::Radial360) {
        // Angles run counter-clockwise from +x, so a clockwise fill has a negative sweep. From Top
        // with amount 0.25 it goes from 90 degrees to 0, the middle of the right edge.
        float start = -90;
        switch (fill.origin) {
            case FillOrigin::Bottom:
                start = -90;
                break;
            case FillOrigin::Right:
                start = 0;
                break;
            case FillOrigin::Top:
                start = 90;
                break;
            case FillOrigin::Left:
                start = 180;
                break;
        }
        Vec2 fan[8];
        const int n = SectorOfRect(rect, rect.center(), start,
                                   amount * 360.0f * (fill.clockwise ? -1.0f : 1.0f), fan, 8);
        Emit(list, tex, blend, fan, n, rect, uv, c, to);
        return;
    }
    Rect part = rect, partUv = uv;
    if (fill.method == FillMethod::Horizontal) {
        // Position and uv are cut by the same share, so the image is revealed rather than
        // squeezed. A 200-pixel width at 0.25 draws 50 pixels; from Right they start 150 pixels
        // in.
        part.width *= amount;
        partUv.width *= amount;
        if (fill.origin == FillOrigin::Right) {
            part.x = rect.xMax() - part.width;
            partUv.x = uv.xMax() - partUv.width;
        }
    } else {
        // Here an origin other than Top keeps the bottom edge fixed.
        part.height *= amount;
        partUv.height *= amount;
        if (fill.origin == FillOrigin::Top) {
            part.y = rect.yMax() - part.height;
            partUv.y = uv.yMax() - partUv.height;
        }
    }
    EmitRect(list, tex, blend, part, partUv, c, to);
}

}  // namespace engine
