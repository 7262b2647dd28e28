/*
 * Turns a sprite, its tint and the object's matrix into one textured mesh for the render pass.
 * Emit leaves early when there is nothing visible to draw, mixes in the material's colour and
 * blend mode, and hands over to one of four builders: arc, sliced, footprint or plain quad. Each
 * builder works in local units around the pivot and leaves placement and mirroring to the matrix.
 * The sliced and arc builders fill the pass's shared scratch buffers, so they clear them first.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/ArcGeometry.h"
#include "engine/render/RenderPass.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    Field(v, "_sprite", sprite_);
    Field(v, "_color", color_);
    Field(v, "_flipX", flipX_);
    Field(v, "_flipY", flipY_);
    Field(v, "_drawMode", drawMode_);
    Field(v, "_size", size_);
}

// Sliced mode takes each axis of size_ that is above zero and the sprite's own extent for the
// other. With pivot (0.5, 0.5), a sprite of 1 x 2 and size_ (4, 0), the result starts at (-2, -1)
// and measures 4 x 2.
Rect SpriteRenderer::localBounds() const {
    const Sprite* s = sprite_.get();
    if (!s) return Rect{};
    const Rect b = s->localBounds();
    if (drawMode_ != SpriteDrawMode::Sliced || (size_.x <= 0 && size_.y <= 0)) return b;
    const Vec2 size{size_.x > 0 ? size_.x : b.width, size_.y > 0 ? size_.y : b.height};
    return Rect{-s->pivot().x * size.x, -s->pivot().y * size.y, size.x, size.y};
}

void SpriteRenderer::Emit(RenderPass& pass) {
    const Sprite* s = sprite_.get();
    if (!s || !s->texture()) return;
    const Material* m = sharedMaterial();
    const Color tint = m ? color_ * m->color() : color_;
    if (tint.a <= 0) return;
    const BlendMode blend = m ? m->blendMode() : BlendMode::Alpha;
    // The order of these tests is a priority: an active arc cut wins over sliced mode, and sliced
    // mode wins over a footprint mesh.
    const ArcCut cut = ReadArcCut(m);
    if (cut.active)
        EmitArc(pass, *s, tint, s->texture(), blend, cut.startDeg, cut.sweepDeg);
    else if (drawMode_ == SpriteDrawMode::Sliced)
        EmitSliced(pass, *s, tint, s->texture(), blend);
    else if (s->hasFootprint())
        EmitFootprint(pass, *s, tint, s->texture(), blend);
    else
        EmitSimple(pass, *s, tint, s->texture(), blend);
}

namespace {
// Negating a matrix column reverses that local axis, so the mirror line runs through the pivot and
// the vertices and UVs stay as they are. The matrix comes by value, so the transform keeps its
// own.
Mat4 WithFlips(Mat4 m, bool flipX, bool flipY) {
    if (flipX) m[0] = -m[0];
    if (flipY) m[1] = -m[1];
    return m;
}
}  // namespace

void SpriteRenderer::EmitSimple(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex,
                                BlendMode blend) {
    const Rect b = s.localBounds();
    const Rect uv = s.uvRect();
    const Vec3 p[4] = {
        {b.xMin(), b.yMin(), 0}, {b.xMax(), b.yMin(), 0}, {b.xMax(), b.yMax(), 0}, {b.xMin(), b.yMax(), 0}};
    const Vec2 t[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    // Two triangles share the diagonal from corner 0 (bottom-left) to corner 2 (top-right).
    static const int q[6] = {0, 1, 2, 0, 2, 3};
    pass.DrawMesh(WithFlips(transform().localToWorldMatrix(), flipX_, flipY_), p, {}, t, q, tint, tex, blend);
}

void SpriteRenderer::EmitFootprint(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex,
                                   BlendMode blend) {
    const Sprite::FootprintMesh& mesh = s.footprintMesh();
    pass.DrawMesh(WithFlips(transform().localToWorldMatrix(), flipX_, flipY_), mesh.positions, {}, mesh.uvs,
                  mesh.indices, tint, s.footprintFlat() ? nullptr : tex, blend);
}

// Cuts the rect into a 4 x 4 grid of points, giving nine cells. Positions use the border in world
// units and UVs use it in texture pixels, which is why the corners keep their size while the
// middle cells stretch.
void SpriteRenderer::EmitSliced(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex,
                                BlendMode blend) {
    const Rect b = localBounds();
    const Rect uv = s.uvRect();
    const float ppu = s.pixelsPerUnit();
    const Vec4 border = s.border();  // left, bottom, right, top (pixels)
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Borders shrink together when the drawn size is smaller than the two of them.
    float l = border.x / ppu, r = border.z / ppu, bo = border.y / ppu, to = border.w / ppu;
    // Without this the inner grid lines would cross. Borders of 0.3 and 0.1 on a width of 0.2 give
    // k = 0.5, so they become 0.15 and 0.05 and the middle column has no width.
    if (l + r > b.width && l + r > 0) {
        const float k = b.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + to > b.height && bo + to > 0) {
        const float k = b.height / (bo + to);
        bo *= k;
        to *= k;
    }
    const float xs[4] = {b.xMin(), b.xMin() + l, b.xMax() - r, b.xMax()};
    const float ys[4] = {b.yMin(), b.yMin() + bo, b.yMax() - to, b.yMax()};
    // UVs span the whole texture, so border pixels are divided by the texture's size, not the
    // sprite's. They ignore the shrinking above: a squeezed corner still shows all of its art.
    const float us[4] = {uv.xMin(), uv.xMin() + border.x / tw, uv.xMax() - border.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border.y / th, uv.yMax() - border.w / th, uv.yMax()};

    auto& pos = pass.scratchPositions();
    auto& uvs = pass.scratchUvs();
    auto& idx = pass.scratchIndices();
    pos.clear();
    uvs.clear();
    idx.clear();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            pos.emplace_back(xs[i], ys[j], 0.0f);
            uvs.emplace_back(us[i], vs[j]);
        }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Points are stored row by row, so a + 4 lies directly above a. The centre cell has a
            // = 5 and yields triangles 5, 6, 10 and 5, 10, 9.
            const int a = j * 4 + i;
            idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    pass.DrawMesh(WithFlips(transform().localToWorldMatrix(), flipX_, flipY_), pos, {}, uvs, idx, tint, tex,
                  blend);
}

void SpriteRenderer::EmitArc(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex,
                             BlendMode blend, float startDeg, float sweepDeg) {
    // The arc is cut from the sprite's own bounds, so size_ plays no part here.
    const Rect b = s.localBounds();
    const Rect uv = s.uvRect();
    Vec2 fan[8];
    const int n = SectorOfRect(b, b.center(), startDeg, sweepDeg, fan, 8);
    // Fewer than three points enclose no area.
    if (n < 3) return;
    auto& pos = pass.scratchPositions();
    auto& uvs = pass.scratchUvs();
    auto& idx = pass.scratchIndices();
    pos.clear();
    uvs.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) {
        pos.emplace_back(fan[i], 0.0f);
        // The point's share of the rect, 0 to 1 on each axis, picks the same share of the UV rect,
        // so the art stays in place as the sweep changes.
        const Vec2 f{(fan[i].x - b.x) / b.width, (fan[i].y - b.y) / b.height};
        uvs.emplace_back(uv.x + f.x * uv.width, uv.y + f.y * uv.height);
    }
    // A fan around point 0: five points give 0, 1, 2 then 0, 2, 3 then 0, 3, 4.
    for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
    pass.DrawMesh(WithFlips(transform().localToWorldMatrix(), flipX_, flipY_), pos, {}, uvs, idx, tint, tex,
                  blend);
}

}  // namespace engine
