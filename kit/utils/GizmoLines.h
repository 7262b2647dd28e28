#pragma once
// GizmoLines: the kit's in-game debug drawing, for the aids that outline what they compute
// (DrawPath's trail, the oriented box, the ray against a circle, a sprite's bounds). Lines keep a
// width of kLinePixels on screen at their own depth, so a gizmo reads the same near or far.
// Everything draws from fixed-size point buffers into the pass's scratch space: no allocation.
//
//   void MyAid::Emit(engine::RenderPass& pass) {
//       const engine::Vec3 corners[] = {a, b, c};
//       GizmoLines::Draw(pass, corners, /*loop=*/true, engine::Color{0, 1, 0, 1});
//   }
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {
class RenderPass;
}

class GizmoLines {
public:
    static constexpr float kLinePixels = 2;
    static constexpr int kCircleSegments = 32;

    // A polyline through `points` (closed back to the first when `loop`).
    static void Draw(engine::RenderPass& pass, std::span<const engine::Vec3> points, bool loop, engine::Color color);
    static void Line(engine::RenderPass& pass, engine::Vec3 from, engine::Vec3 to, engine::Color color);
    // The twelve edges of a box of full edge lengths `size`, turned by `orientation` about `center`.
    static void WireCube(engine::RenderPass& pass, engine::Quat orientation, engine::Vec3 center, engine::Vec3 size,
                         engine::Color color);
    // Three great circles, in the x-y, x-z and y-z planes.
    static void WireSphere(engine::RenderPass& pass, engine::Vec3 center, float radius, engine::Color color);
    // A filled disc facing the camera: a solid sphere as the camera sees it.
    static void SolidSphere(engine::RenderPass& pass, engine::Vec3 center, float radius, engine::Color color);
};
