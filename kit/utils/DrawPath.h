#pragma once
// DrawPath: a debug trail of its object's movement. Every frame it draws a line from where the
// object is to where it was the frame before, in `_color`, and each line stays visible for 100
// seconds of scaled game time, so the object leaves a trail of its last 100 seconds. The lines
// are thin and keep their colour even when `_color` changes later. A developer tool: the game's
// own scenes do not carry it.
//
// In a scene or prefab file:
//   {"type": "DrawPath", "fields": {"_color": "#E8455A"}}
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Renderer.h"
#include "kit/utils/GizmoLines.h"

class DrawPath final : public engine::Renderer {
    JELLY_COMPONENT(DrawPath)
public:
    static constexpr float kLineSeconds = 100;
    static constexpr float kLinePixels = GizmoLines::kLinePixels;  // on-screen width

    void Reflect(engine::FieldVisitor& v) override;
    void Emit(engine::RenderPass& pass) override;

    engine::Color color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    // Lines still shown.
    int lineCount() const;

protected:
    void Awake() override;
    void Update() override;

private:
    // The line that ends at a point (from the point before it).
    struct Line {
        float drawnAt = 0;  // Time::TimeSinceStart when drawn
        engine::Color color;
        bool drawn = false;  // false at the start of a trail or after a break
    };
    void Forget(float now);

    engine::Color _color{1, 0, 0, 1};
    engine::Vec3 _previousPosition{0, 0, 0};

    // Trail points from first_ on, oldest first; lines_[i] belongs to points_[i].
    std::vector<engine::Vec3> points_;
    std::vector<Line> lines_;
    std::size_t first_ = 0;
};
