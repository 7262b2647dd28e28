#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderPass.h"

namespace engine {

namespace {
constexpr float kUnitsPerPoint = 0.1f;
// Raster sizes step by about 19 %: a label drawn between two steps uses the larger one.
int QuantizedPixels(float wanted) {
    static const int steps[] = {8,  10, 12, 14, 16,  19,  23,  27,  32,  38, 45,
                                54, 64, 76, 90, 108, 128, 152, 180, 214, 256};
    for (int s : steps)
        if (wanted <= s) return s;
    return 256;
}
}  // namespace

void TextLabel::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    ReflectText(v);
}

void TextLabel::Emit(RenderPass& pass) {
    if (text().empty() || color().a <= 0 || fontSize() <= 0) return;
    const Transform& t = transform();
    const float depth = pass.WorldToCamera(t.position()).z;
    if (!pass.orthographic() && depth < pass.nearPlane()) return;

    const float emWorld = fontSize() * kUnitsPerPoint * std::fabs(t.lossyScale().y);
    const float wanted = emWorld * pass.PixelsPerUnit(std::max(depth, pass.nearPlane()));
    // Keep the current raster while the size on screen stays within a step of it.
    if (rasterPx_ == 0 || wanted > rasterPx_ * 1.2f || wanted < rasterPx_ / 1.45f)
        rasterPx_ = QuantizedPixels(wanted);

    const float pixelsPerPoint = static_cast<float>(rasterPx_) / fontSize();
    TextBlock& block = Block(pixelsPerPoint);
    if (!block.Update()) return;
    // Local units per raster pixel (before the object's scale, which the matrix applies).
    const float unitsPerPixel = kUnitsPerPoint / pixelsPerPoint;
    bounds_ = block.Place(Rect{0, 0, 0, 0}, unitsPerPixel);

    const Rect b = bounds_;
    const Vec3 p[4] = {
        {b.xMin(), b.yMin(), 0}, {b.xMax(), b.yMin(), 0}, {b.xMax(), b.yMax(), 0}, {b.xMin(), b.yMax(), 0}};
    static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const int q[6] = {0, 1, 2, 0, 2, 3};
    const Material* m = sharedMaterial();
    const Color tint = m ? m->color() : Color::kWhite;
    const Mat4 world = t.localToWorldMatrix();
    if (block.outline()) {
        const Color oc = outlineColor();
        pass.DrawMesh(world, p, {}, uv, q, oc.WithAlpha(oc.a * color().a) * tint, block.outline().get(),
                      BlendMode::Alpha);
    }
    pass.DrawMesh(world, p, {}, uv, q, color() * tint, block.glyphs().get(), BlendMode::Alpha);
}

}  // namespace engine
