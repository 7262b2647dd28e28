#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its material: the material's
// colour tints the vertex colours, its main texture is mapped by the mesh's uvs.
// Ring contract (ArcGeometry.h): with "_Arc2" on the material it draws a ring arc instead of the
// mesh, centred on the object: the material's texture cut to the arc over the square of half-size
// "_OuterRadius" (default 0.5), or without a texture a plain band from "_InnerRadius" (default
// 0.38) to "_OuterRadius".
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer final : public Renderer {
    JELLY_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o) : Renderer(o) {}

    void Reflect(FieldVisitor& v) override { Renderer::Reflect(v); }
    Vec3 SortPosition() const override;
    void Emit(RenderPass& pass) override;

private:
    MeshFilter* filter() const;
    void EmitArc(RenderPass& pass, const Material& m, float startDeg, float sweepDeg);

    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
