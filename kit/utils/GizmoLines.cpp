/*
 * Draws debug shapes by reducing them to ribbons whose world width is worked out from a fixed
 * pixel width. Line, WireCube and WireSphere all end in Draw, while SolidSphere fills the pass's
 * scratch buffers and submits a mesh itself. No state is kept here between calls.
 */
#include "kit/utils/GizmoLines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderPass.h"

namespace {

using engine::Vec3;

constexpr float kTau = 6.28318530718f;

// World units that show as kLinePixels at the depth of `at`.
float WidthAt(engine::RenderPass& pass, Vec3 at) {
    const float depth = pass.WorldToCamera(at).z;
    // Depth is held at the near plane or beyond, since a point beside or behind the camera would
    // give a zero or negative one. At 100 pixels per unit, 2 pixels become 0.02 units.
    return GizmoLines::kLinePixels / pass.PixelsPerUnit(std::max(depth, pass.nearPlane()));
}

}  // namespace

void GizmoLines::Draw(engine::RenderPass& pass, std::span<const Vec3> points, bool loop, engine::Color color) {
    if (points.size() < 2) return;
    // The whole polyline shares one width, measured at its middle point: index 2 of 4.
    const float width = WidthAt(pass, points[points.size() / 2]);
    engine::DrawWorldRibbon(pass, points, loop, width, width, color, color, engine::Color::kWhite, nullptr,
                            engine::BlendMode::Alpha);
}

void GizmoLines::Line(engine::RenderPass& pass, Vec3 from, Vec3 to, engine::Color color) {
    const Vec3 points[] = {from, to};
    Draw(pass, points, false, color);
}

void GizmoLines::WireCube(engine::RenderPass& pass, engine::Quat orientation, Vec3 center, Vec3 size,
                          engine::Color color) {
    const Vec3 h = size * 0.5f;
    // Signs pick the corner; rotating before adding the center turns the box about its own middle.
    const auto corner = [&](float x, float y, float z) { return center + orientation * Vec3{x * h.x, y * h.y, z * h.z}; };
    // Both faces list corners in the same order, so equal indices are joined below: 4 + 4 + 4
    // edges.
    const Vec3 back[] = {corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1)};
    const Vec3 front[] = {corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)};
    Draw(pass, back, true, color);
    Draw(pass, front, true, color);
    for (int i = 0; i < 4; ++i) Line(pass, back[i], front[i], color);
}

void GizmoLines::WireSphere(engine::RenderPass& pass, Vec3 center, float radius, engine::Color color) {
    std::array<Vec3, kCircleSegments> xy, xz, yz;
    for (int i = 0; i < kCircleSegments; ++i) {
        // Steps of 11.25 degrees; the last point is at 348.75, and the loop closes the gap.
        const float a = kTau * static_cast<float>(i) / kCircleSegments;
        const float c = std::cos(a) * radius, s = std::sin(a) * radius;
        xy[i] = center + Vec3{c, s, 0};
        xz[i] = center + Vec3{c, 0, s};
        yz[i] = center + Vec3{0, c, s};
    }
    Draw(pass, xy, true, color);
    Draw(pass, xz, true, color);
    Draw(pass, yz, true, color);
}

void GizmoLines::SolidSphere(engine::RenderPass& pass, Vec3 center, float radius, engine::Color color) {
    const engine::Transform& cam = pass.camera().transform();
    const Vec3 right = cam.right() * radius, up = cam.up() * radius;
    auto& positions = pass.scratchPositions();
    auto& colors = pass.scratchColors();
    auto& uvs = pass.scratchUvs();
    auto& indices = pass.scratchIndices();
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    positions.push_back(center);
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = kTau * static_cast<float>(i) / kCircleSegments;
        positions.push_back(center + right * std::cos(a) + up * std::sin(a));
        // Vertex 0 is the center and the rim is 1 to 32. The modulo closes the fan: i = 31 gives
        // 0, 32, 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % kCircleSegments});
    }
    // The positions are already in world space, hence the identity matrix.
    pass.DrawMesh(engine::Mat4{1.0f}, positions, {}, {}, indices, color, nullptr, engine::BlendMode::Alpha);
}
