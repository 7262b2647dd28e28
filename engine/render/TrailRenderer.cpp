/*
 * Records where the object has been in a ring of timed points and draws them as one ribbon.
 * LateUpdate drops old points and adds new ones, and Emit lists them from newest to oldest behind
 * the object's current position.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void TrailRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    Field(v, "_time", time_);
    Field(v, "_minVertexDistance", minDistance_);
    Field(v, "_startWidth", startWidth_);
    Field(v, "_endWidth", endWidth_);
    Field(v, "_startColor", startColor_);
    Field(v, "_endColor", endColor_);
    Field(v, "_emitting", emitting_);
    Field(v, "_maxPoints", maxPoints_, Range{0, 65536});
}

void TrailRenderer::Awake() {
    // At least two slots, whatever maxPoints_ says; scratch_ needs one more for the live head.
    ring_.assign(static_cast<std::size_t>(std::max(2, maxPoints_)), Point{});
    scratch_.reserve(ring_.size() + 1);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

const TrailRenderer::Point& TrailRenderer::At(int age) const {
    const int n = static_cast<int>(ring_.size());
    // The remainder of a negative number is negative in C++, hence the second step: with n = 128,
    // head_ = 1 and age = 3, -2 becomes 126.
    return ring_[((head_ - age) % n + n) % n];
}

// Expiry comes before the emitting test, so a stopped trail still runs out.
void TrailRenderer::LateUpdate() {
    const float now = Time::TimeSinceStart();
    while (count_ > 0 && now - At(count_ - 1).born > time_) --count_;
    if (!emitting_ || ring_.empty()) return;
    const Vec3 p = transform().position();
    if (count_ > 0 && glm::length(p - At(0).position) < minDistance_) return;
    head_ = (head_ + 1) % static_cast<int>(ring_.size());
    ring_[head_] = Point{p, now};
    // Once the ring is full, the new point has overwritten the oldest and the count stays put.
    count_ = std::min(count_ + 1, static_cast<int>(ring_.size()));
}

void TrailRenderer::Emit(RenderPass& pass) {
    if (count_ < 1) return;
    scratch_.clear();
    // The live head follows the object between recorded points.
    scratch_.push_back(transform().position());
    for (int i = 0; i < count_; ++i) scratch_.push_back(At(i).position);
    const Material* m = sharedMaterial();
    DrawWorldRibbon(pass, scratch_, false, startWidth_, endWidth_, startColor_, endColor_,
                    m ? m->color() : Color::kWhite, m ? m->mainTexture() : nullptr,
                    m ? m->blendMode() : BlendMode::Alpha);
}

}  // namespace engine
