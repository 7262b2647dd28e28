#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Vec4 border, std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      border_(border),
      name_(std::move(name)) {}

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Vec4 border,
                         std::string name) {
    if (name.empty() && texture) name = texture->name();
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name));
}

SpritePtr Sprite::Whole(TexturePtr texture, float pixelsPerUnit, Vec2 pivot, Vec4 border) {
    // The rect is worked out before the texture pointer is moved into Create.
    const Rect r =
        texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                : Rect{};
    return Create(std::move(texture), r, pivot, pixelsPerUnit, border);
}

Rect Sprite::localBounds() const {
    const Vec2 s = size();
    // A 2 x 1 sprite with pivot (0.5, 0.5) gives (-1, -0.5, 2, 1).
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    // Without usable texture dimensions the full range stands in, which avoids dividing by zero.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return Rect{0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return Rect{rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

const Sprite::FootprintMesh& Sprite::footprintMesh() const {
    FootprintMesh& m = footprintMesh_;
    if (!hasFootprint() || !m.positions.empty()) return m;
    // Textured, a polygon around the disc or band: the outer edge circumscribes its circle, the
    // inner one lies inside its circle, so no visible pixel of the quad is left out; points past
    // the rect are pulled back onto it (texture coordinates outside 0..1 would be clamped, which
    // bends the mapping across the whole triangle). Few segments: SDL's software renderer rounds
    // each triangle's texture mapping on its own, so many thin ones would fray the art's edges.
    // Flat, the shape itself, with segments enough to look round on a large screen.
    const int segments = footprintSegments_ >= 3 ? footprintSegments_ : footprintFlat_ ? 64 : 16;
    const float step = 2.0f * kPi / static_cast<float>(segments);
    const Rect b = localBounds();
    const Rect uv = uvRect();
    const Vec2 c = b.center();
    const Vec2 half{b.width * 0.5f, b.height * 0.5f};
    const float outer = footprintOuter_ / (footprintFlat_ ? 1.0f : std::cos(0.5f * step));
    const auto add = [&](Vec2 unit) {  // unit: -1..1 across the rect
        unit = glm::clamp(unit, Vec2{-1, -1}, Vec2{1, 1});
        m.positions.emplace_back(c.x + unit.x * half.x, c.y + unit.y * half.y, 0.0f);
        if (!footprintFlat_)
            m.uvs.emplace_back(uv.x + (unit.x * 0.5f + 0.5f) * uv.width, uv.y + (unit.y * 0.5f + 0.5f) * uv.height);
    };
    const auto direction = [&](int i) {
        const float a = step * static_cast<float>(i);
        return Vec2{std::cos(a), std::sin(a)};
    };
    if (footprintInner_ <= 0) {
        add({0, 0});
        for (int i = 0; i < segments; ++i) {
            add(direction(i) * outer);
            const int next = i + 1 == segments ? 1 : i + 2;
            m.indices.insert(m.indices.end(), {0, i + 1, next});
        }
    } else {
        for (int i = 0; i < segments; ++i) {
            add(direction(i) * footprintInner_);
            add(direction(i) * outer);
            const int j = i + 1 == segments ? 0 : i + 1;
            m.indices.insert(m.indices.end(), {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j});
        }
    }
    return m;
}

}  // namespace engine
