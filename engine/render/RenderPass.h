#pragma once
// RenderPass: one camera's view of the frame, handed to each renderer in turn. It projects
// triangles through the camera on the CPU (clipping them at the near plane) and writes them to the
// frame's DrawList. Its scratch buffers keep their capacity, so drawing allocates nothing once warm.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Texture;

class RenderPass {
public:
    // Prepares the projection of `camera` onto `list` (whose target size is the screen).
    void Begin(const Camera& camera, DrawList& list);

    const Camera& camera() const { return *camera_; }
    DrawList& list() { return *list_; }
    const Mat4& worldToCamera() const { return view_; }
    float nearPlane() const { return near_; }
    float farPlane() const { return far_; }
    bool orthographic() const { return ortho_; }

    Vec3 WorldToCamera(Vec3 world) const { return Vec3{view_ * Vec4{world, 1}}; }
    // Camera space to the stored SDL pixel form; meaningful for points in front of the near plane.
    SDL_FPoint Project(Vec3 c) const {
        const float inv = ortho_ ? 1.0f : 1.0f / c.z;
        return SDL_FPoint{ox_ + k_ * c.x * inv, oy_ - k_ * c.y * inv};
    }
    // Screen pixels per world unit at camera depth z.
    float PixelsPerUnit(float z) const { return ortho_ ? k_ : k_ / z; }

    // Triangles in local space, placed by localToWorld; colours and uvs may be empty.
    void DrawMesh(const Mat4& localToWorld, std::span<const Vec3> positions, std::span<const Color> colors,
                  std::span<const Vec2> uvs, std::span<const int> indices, Color tint, const Texture* texture,
                  BlendMode blend);

    // Scratch space renderers may fill before DrawMesh (cleared by the caller as needed).
    std::vector<Vec3>& scratchPositions() { return scratchPositions_; }
    std::vector<Vec2>& scratchUvs() { return scratchUvs_; }
    std::vector<Color>& scratchColors() { return scratchColors_; }
    std::vector<int>& scratchIndices() { return scratchIndices_; }

private:
    struct ClipVertex {
        Vec3 c;
        Color color;
        Vec2 uv;
    };
    void DrawClipped(std::span<const int> indices, std::span<const Color> colors, std::span<const Vec2> uvs,
                     Color tint, const Texture* texture, BlendMode blend);

    const Camera* camera_ = nullptr;
    DrawList* list_ = nullptr;
    Mat4 view_{1.0f};
    bool ortho_ = false;
    float near_ = 0.3f, far_ = 1000;
    float k_ = 1, ox_ = 0, oy_ = 0;
    std::vector<Vec3> cam_;
    std::vector<Vec3> scratchPositions_;
    std::vector<Vec2> scratchUvs_;
    std::vector<Color> scratchColors_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine
