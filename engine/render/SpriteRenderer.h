#pragma once
// SpriteRenderer: draws a sprite as a flat quad in the object's local x-y plane, the sprite's pivot
// at the object's position, tinted by its colour times the material's colour. Sliced sprites keep
// their border unstretched while the middle grows to `size` (world units). A material with
// "_Arc2" cuts the sprite to an arc (see ArcGeometry.h): a ring sprite becomes a radial bar.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::string_view names[] = {"Simple", "Sliced"};
};

class SpriteRenderer final : public Renderer {
    JELLY_COMPONENT(SpriteRenderer)
public:
    void Reflect(FieldVisitor& v) override;

    Sprite* sprite() const { return sprite_.get(); }
    const SpritePtr& spritePtr() const { return sprite_.ptr(); }
    void SetSprite(SpritePtr sprite) { sprite_ = Asset<Sprite>(std::move(sprite)); }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    // Sliced size in world units; (0, 0) means the sprite's own size.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    // The drawn quad in local units around the object's origin (before flips).
    Rect localBounds() const;

    void Emit(RenderPass& pass) override;

private:
    void EmitSimple(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex, BlendMode blend);
    void EmitSliced(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex, BlendMode blend);
    // Round art (Sprite::SetFootprint): only the disc or band its pixels lie in.
    void EmitFootprint(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex, BlendMode blend);
    void EmitArc(RenderPass& pass, const Sprite& s, Color tint, const Texture* tex, BlendMode blend,
                 float startDeg, float sweepDeg);

    Asset<Sprite> sprite_;
    Color color_ = Color::kWhite;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{0, 0};
};

}  // namespace engine
