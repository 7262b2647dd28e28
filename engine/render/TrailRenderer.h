#pragma once
// TrailRenderer: a ribbon behind a moving object. It records the object's world position when it
// has moved at least minVertexDistance and lets each point fade out after `time` seconds (scaled
// game time); the newest end has the start width and colour. Holds at most maxPoints points,
// kept in a fixed ring so that a long trail allocates nothing per frame.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
    JELLY_COMPONENT(TrailRenderer)
public:
    void Reflect(FieldVisitor& v) override;

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minDistance_; }
    void SetMinVertexDistance(float d) { minDistance_ = d; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    // Forgets every recorded point.
    void Clear() { count_ = 0; }
    int pointCount() const { return count_; }

    void Emit(RenderPass& pass) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec3 position;
        float born;
    };
    const Point& At(int age) const;  // 0 = newest

    float time_ = 0.5f;
    float minDistance_ = 0.1f;
    float startWidth_ = 0.2f, endWidth_ = 0.0f;
    Color startColor_ = Color::kWhite, endColor_ = Color(1, 1, 1, 0);
    bool emitting_ = true;
    int maxPoints_ = 128;
    std::vector<Point> ring_;
    int head_ = 0, count_ = 0;
    std::vector<Vec3> scratch_;
};

}  // namespace engine
