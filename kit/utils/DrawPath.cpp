#include "kit/utils/DrawPath.h"

#include <algorithm>
#include <span>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void DrawPath::Reflect(engine::FieldVisitor& v) {
    engine::Renderer::Reflect(v);
    engine::Field(v, "_color", _color);
    engine::Field(v, "_previousPosition", _previousPosition);
}

void DrawPath::Awake() {
    _previousPosition = transform().position();
}

void DrawPath::Update() {
    const float now = engine::Time::TimeSinceStart();
    Forget(now);
    const engine::Vec3 position = transform().position();
    // A line of no length shows nothing; a still object adds no points.
    if (position != _previousPosition) {
        if (first_ == points_.size() || points_.back() != _previousPosition) {
            points_.push_back(_previousPosition);
            lines_.push_back(Line{});
        }
        points_.push_back(position);
        lines_.push_back(Line{now, _color, true});
    }
    _previousPosition = position;
}

void DrawPath::Forget(float now) {
    // A point stays while the line that starts from it is still shown; lines age oldest first.
    while (first_ < points_.size()) {
        const std::size_t next = first_ + 1;
        const bool starts =
            next < points_.size() && lines_[next].drawn && now - lines_[next].drawnAt < kLineSeconds;
        if (starts) break;
        ++first_;
    }
    // Move the live points to the front once they are the smaller half: amortised, and no
    // allocation, since the vectors keep their capacity.
    if (first_ > 0 && first_ * 2 >= points_.size()) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
}

int DrawPath::lineCount() const {
    int count = 0;
    for (std::size_t i = first_ + 1; i < points_.size(); ++i) count += lines_[i].drawn ? 1 : 0;
    return count;
}

void DrawPath::Emit(engine::RenderPass& pass) {
    if (points_.size() < first_ + 2) return;
    const std::span<const engine::Vec3> points(points_);
    // One ribbon per run of joined lines of one colour.
    std::size_t start = first_;
    for (std::size_t i = first_ + 1; i <= points_.size(); ++i) {
        const bool continues = i < points_.size() && lines_[i].drawn &&
                               (i == start + 1 || lines_[i].color == lines_[i - 1].color);
        if (continues) continue;
        if (i - start >= 2) {
            const engine::Color color = lines_[start + 1].color;
            GizmoLines::Draw(pass, points.subspan(start, i - start), false, color);
        }
        start = i < points_.size() && lines_[i].drawn ? i - 1 : i;
    }
}
