/*
 * Turns local-space triangles into screen-space vertices for one camera at a time. Begin caches
 * the camera's matrix, planes and pixel mapping, and has to run before any drawing. DrawMesh moves
 * the points into cam_ and either projects them directly or hands over to DrawClipped, which reads
 * the same cam_ and cuts triangle by triangle.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

// Keeps pointers to the camera and the list, so both must outlive the drawing that follows.
void RenderPass::Begin(const Camera& camera, DrawList& list) {
    camera_ = &camera;
    list_ = &list;
    view_ = camera.worldToCameraMatrix();
    ortho_ = camera.orthographic();
    near_ = camera.nearClipPlane();
    far_ = camera.farClipPlane();
    const Rect r = camera.pixelRect();
    // k_ is pixels per unit at depth 1: a half height of 5 on a rect 720 pixels high gives 360 / 5
    // = 72.
    const Vec2 half = camera.HalfExtentsAtUnitDepth();
    // Pixels are square, so one scale serves both axes (half.x = half.y * aspect).
    k_ = half.y > 0 ? r.height * 0.5f / half.y : 1.0f;
    ox_ = r.x + r.width * 0.5f;
    // Flips y, since the rect counts up from the bottom and SDL down from the top: a rect with y 0
    // and height 360 on a 720-pixel target has its centre at 720 - 180 = 540.
    oy_ = static_cast<float>(list.targetHeight()) - (r.y + r.height * 0.5f);
}

void RenderPass::DrawMesh(const Mat4& localToWorld, std::span<const Vec3> positions,
                          std::span<const Color> colors, std::span<const Vec2> uvs,
                          std::span<const int> indices, Color tint, const Texture* texture, BlendMode blend) {
    const std::size_t n = positions.size();
    if (n == 0 || indices.size() < 3) return;
    // Colours or uvs that do not match the positions one to one are dropped whole, so later code
    // needs only an empty check before indexing.
    if (colors.size() != n) colors = {};
    if (uvs.size() != n) uvs = {};

    const Mat4 m = view_ * localToWorld;
    cam_.resize(n);
    float minZ = far_, maxZ = near_;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = positions[i];
        cam_[i] = Vec3{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]};
        minZ = std::min(minZ, cam_[i].z);
        maxZ = std::max(maxZ, cam_[i].z);
    }
    if (maxZ < near_ || minZ > far_) return;
    // One vertex nearer than the near plane sends the whole mesh to the slower path, because
    // Project divides by depth in perspective.
    if (minZ < near_) {
        DrawClipped(indices, colors, uvs, tint, texture, blend);
        return;
    }

    DrawList::Writer w =
        list_->Allocate(texture, blend, static_cast<int>(n), static_cast<int>(indices.size()));
    const SDL_Color flat = ToSdlColor(tint);
    for (std::size_t i = 0; i < n; ++i) {
        SDL_Vertex& v = w.vertices[i];
        v.position = Project(cam_[i]);
        v.color = colors.empty() ? flat : ToSdlColor(colors[i] * tint);
        v.tex_coord = uvs.empty() ? SDL_FPoint{0, 0} : DrawList::ToSdlUv(uvs[i]);
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int idx = indices[i];
        // An out-of-range index falls back to vertex 0 of this mesh; w.base then shifts it to
        // where the writer placed the vertices.
        w.indices[i] = (idx >= 0 && static_cast<std::size_t>(idx) < n ? idx : 0) + w.base;
    }
}

void RenderPass::DrawClipped(std::span<const int> indices, std::span<const Color> colors,
                             std::span<const Vec2> uvs, Color tint, const Texture* texture, BlendMode blend) {
    const std::size_t n = cam_.size();
    const auto corner = [&](int idx) {
        if (idx < 0 || static_cast<std::size_t>(idx) >= n) idx = 0;
        return ClipVertex{cam_[idx], colors.empty() ? Color::kWhite : colors[idx],
                          uvs.empty() ? Vec2{0, 0} : uvs[idx]};
    };
    // Blends in camera space, before the perspective divide, where position, colour and uv all
    // vary linearly along an edge.
    const auto lerp = [](const ClipVertex& a, const ClipVertex& b, float t) {
        return ClipVertex{a.c + (b.c - a.c) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const ClipVertex in[3] = {corner(indices[t]), corner(indices[t + 1]), corner(indices[t + 2])};
        // Sutherland-Hodgman against z >= near: a triangle becomes at most a quad.
        ClipVertex out[4];
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % 3];
            const bool aIn = a.c.z >= near_, bIn = b.c.z >= near_;
            if (aIn) out[count++] = a;
            // The ends lie on opposite sides, so the divisor cannot be zero. With near 0.3, a at
            // 0.1 and b at 0.5, t is 0.2 / 0.4 = 0.5.
            if (aIn != bIn) out[count++] = lerp(a, b, (near_ - a.c.z) / (b.c.z - a.c.z));
        }
        if (count < 3) continue;
        DrawList::Writer w = list_->Allocate(texture, blend, count, (count - 2) * 3);
        for (int i = 0; i < count; ++i) {
            w.vertices[i].position = Project(out[i].c);
            w.vertices[i].color = ToSdlColor(out[i].color * tint);
            w.vertices[i].tex_coord = DrawList::ToSdlUv(out[i].uv);
        }
        // A fan around the first corner: a quad gives 0,1,2 and 0,2,3, matching the (count - 2) *
        // 3 indices allocated.
        for (int i = 0; i + 2 < count; ++i) {
            w.indices[i * 3] = w.base;
            w.indices[i * 3 + 1] = w.base + i + 1;
            w.indices[i * 3 + 2] = w.base + i + 2;
        }
    }
}

}  // namespace engine
