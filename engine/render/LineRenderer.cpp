/*
 * Draws a line through a list of points as a flat ribbon turned towards the camera. Emit brings
 * the points into world space and picks up colour, texture and blend from the material, then
 * DrawWorldRibbon builds two vertices per point and two triangles per segment for the pass to
 * draw. The mesh depends on the camera, so it is rebuilt for each pass.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"

namespace engine {

void DrawWorldRibbon(RenderPass& pass, std::span<const Vec3> points, bool loop, float startWidth,
                     float endWidth, Color startColor, Color endColor, Color tint, const Texture* texture,
                     BlendMode blend) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    const Transform& cam = pass.camera().transform();
    const Vec3 camPos = cam.position(), camForward = cam.forward(), camUp = cam.up();
    const bool ortho = pass.orthographic();
    const int count = loop ? n + 1 : n;  // a loop repeats its first point at the end

    // These buffers belong to the pass and are overwritten here, so points must not be a view of
    // its scratch positions.
    auto& pos = pass.scratchPositions();
    auto& uvs = pass.scratchUvs();
    auto& colors = pass.scratchColors();
    auto& idx = pass.scratchIndices();
    pos.clear();
    uvs.clear();
    colors.clear();
    idx.clear();
    // Wraps in both directions: with 4 points, index -1 gives point 3 and index 4 gives point 0.
    const auto at = [&](int i) { return points[((i % n) + n) % n]; };
    for (int i = 0; i < count; ++i) {
        const Vec3 p = at(i);
        Vec3 prev = i > 0 || loop ? at(i - 1) : p;
        Vec3 next = i < count - 1 || loop ? at(i + 1) : p;
        // Using both neighbours turns the ribbon gradually at a corner; the ends of an open line
        // use their single segment.
        Vec3 tangent = next - prev;
        const float tl = glm::length(tangent);
        tangent = tl > 1e-7f ? tangent / tl : Vec3{1, 0, 0};
        Vec3 view = ortho ? camForward : p - camPos;
        Vec3 side = glm::cross(view, tangent);
        const float sl = glm::length(side);
        // The cross product vanishes when the line runs straight along the view, so the camera's
        // up stands in to keep the ribbon's width.
        side = sl > 1e-7f ? side / sl : camUp;
        // Progress goes by point index, not distance. With three points and widths 2 to 1, the
        // middle point has f 0.5 and width 1.5, so half is 0.75.
        const float f = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float half = (startWidth + (endWidth - startWidth) * f) * 0.5f;
        const Color c = startColor + (endColor - startColor) * f;
        pos.push_back(p + side * half);
        pos.push_back(p - side * half);
        uvs.emplace_back(f, 1.0f);
        uvs.emplace_back(f, 0.0f);
        colors.push_back(c);
        colors.push_back(c);
        if (i > 0) {
            const int a = (i - 1) * 2;
            // For the first segment a is 0, giving triangles 0, 1, 3 and 0, 3, 2 between the two
            // vertex pairs.
            idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    // The vertices are already in world space, hence the identity matrix.
    pass.DrawMesh(Mat4{1.0f}, pos, colors, uvs, idx, tint, texture, blend);
}

void LineRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    Field(v, "_positions", positions_);
    Field(v, "_useWorldSpace", useWorldSpace_);
    Field(v, "_loop", loop_);
    Field(v, "_startWidth", startWidth_);
    Field(v, "_endWidth", endWidth_);
    Field(v, "_startColor", startColor_);
    Field(v, "_endColor", endColor_);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    // An index out of range is ignored; this never adds points.
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

void LineRenderer::Emit(RenderPass& pass) {
    const Material* m = sharedMaterial();
    const Color tint = m ? m->color() : Color::kWhite;
    std::span<const Vec3> points = positions_;
    if (!useWorldSpace_) {
        // world_ is a member so its storage is reused between calls. Only positions are
        // transformed, so the widths stay in world units whatever the object's scale.
        world_.resize(positions_.size());
        for (std::size_t i = 0; i < positions_.size(); ++i)
            world_[i] = transform().TransformPoint(positions_[i]);
        points = world_;
    }
    DrawWorldRibbon(pass, points, loop_, startWidth_, endWidth_, startColor_, endColor_, tint,
                    m ? m->mainTexture() : nullptr, m ? m->blendMode() : BlendMode::Alpha);
}

}  // namespace engine
