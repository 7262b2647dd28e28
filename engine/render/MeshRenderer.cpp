/*
 * Submits either the filter's mesh or, when the material asks for an arc cut, geometry built on
 * the spot in the pass's scratch buffers. Both paths use the object's matrix and the material's
 * colour, texture and blend mode. The arc path is chosen before the filter is consulted, so it
 * needs no mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ArcGeometry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderPass.h"

namespace engine {

// The lookup is cached and repeated while the reference is empty, so a filter added later is still
// found.
MeshFilter* MeshRenderer::filter() const {
    if (!filter_) filter_.Reset(GetComponent<MeshFilter>());
    return filter_.Get();
}

Vec3 MeshRenderer::SortPosition() const {
    const MeshFilter* f = filter();
    const Mesh* mesh = f ? f->sharedMesh() : nullptr;
    return mesh ? transform().TransformPoint(mesh->BoundsCenter()) : transform().position();
}

void MeshRenderer::Emit(RenderPass& pass) {
    const Material* m = sharedMaterial();
    const Color tint = m ? m->color() : Color::kWhite;
    // A fully transparent tint skips the draw, whatever the blend mode.
    if (tint.a <= 0) return;
    const ArcCut cut = ReadArcCut(m);
    if (cut.active) {
        EmitArc(pass, *m, cut.startDeg, cut.sweepDeg);
        return;
    }
    const MeshFilter* f = filter();
    const Mesh* mesh = f ? f->sharedMesh() : nullptr;
    if (!mesh) return;
    pass.DrawMesh(transform().localToWorldMatrix(), mesh->vertices(), mesh->colors(), mesh->uvs(),
                  mesh->indices(), tint, m ? m->mainTexture() : nullptr,
                  m ? m->blendMode() : BlendMode::Alpha);
}

void MeshRenderer::EmitArc(RenderPass& pass, const Material& m, float startDeg, float sweepDeg) {
    static const int innerId = Material::PropertyToID("_InnerRadius");
    static const int outerId = Material::PropertyToID("_OuterRadius");
    float inner = 0.38f, outer = 0.5f;
    m.TryGetFloat(innerId, inner);
    m.TryGetFloat(outerId, outer);
    // The scratch buffers may hold an earlier draw's geometry, so they are cleared before use.
    auto& pos = pass.scratchPositions();
    auto& uvs = pass.scratchUvs();
    auto& idx = pass.scratchIndices();
    pos.clear();
    uvs.clear();
    idx.clear();
    if (m.mainTexture()) {
        // The texture draws the ring with smooth edges; the geometry only cuts the arc.
        const Rect square{-outer, -outer, outer * 2, outer * 2};
        Vec2 fan[8];
        const int n = SectorOfRect(square, Vec2{0, 0}, startDeg, sweepDeg, fan, 8);
        for (int i = 0; i < n; ++i) {
            pos.emplace_back(fan[i], 0.0f);
            // Maps -outer..outer to 0..1: with outer 0.5, x = 0.25 gives u = 0.75.
            uvs.emplace_back(0.5f + fan[i].x / (2 * outer), 0.5f + fan[i].y / (2 * outer));
        }
        // Triangulates the polygon as a fan from point 0: five points give 0-1-2, 0-2-3 and 0-3-4,
        // and fewer than three give nothing.
        for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
    } else {
        AppendRingBand(inner, outer, startDeg, sweepDeg, pos, uvs, idx);
    }
    pass.DrawMesh(transform().localToWorldMatrix(), pos, {}, uvs, idx, m.color(), m.mainTexture(),
                  m.blendMode());
}

}  // namespace engine
