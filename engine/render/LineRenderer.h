#pragma once
// LineRenderer: a ribbon through a list of points, turned to face the camera, its width and colour
// running from the start values at the first point to the end values at the last. Points are in
// world space, or in the object's local space with useWorldSpace off.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Texture;

// Adds a camera-facing ribbon through world points (u runs 0..1 along it, v across) to the pass.
void DrawWorldRibbon(RenderPass& pass, std::span<const Vec3> points, bool loop, float startWidth,
                     float endWidth, Color startColor, Color endColor, Color tint, const Texture* texture,
                     BlendMode blend);

class LineRenderer final : public Renderer {
    JELLY_COMPONENT(LineRenderer)
public:
    void Reflect(FieldVisitor& v) override;

    std::span<const Vec3> positions() const { return positions_; }
    void SetPositions(std::span<const Vec3> points) { positions_.assign(points.begin(), points.end()); }
    void SetPosition(int index, Vec3 p);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n > 0 ? n : 0); }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }

    void Emit(RenderPass& pass) override;

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> world_;  // scratch
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::kWhite, endColor_ = Color::kWhite;
};

}  // namespace engine
