/*
 * Ties a pixel rect of a shared texture to world units and texture coordinates. Whole builds a
 * full-texture rect and goes through Create, which settles the name before constructing the
 * sprite. The two bounds methods are computed from the stored values on each call.
 */
#include "engine/render/Sprite.h"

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

}  // namespace engine
