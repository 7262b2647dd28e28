#pragma once
// Image: a UI graphic that draws a sprite (or a plain colour without one) over its rect.
// - Simple: the sprite stretched over the rect (or fitted inside it with preserveAspect).
// - Sliced: the sprite's border stays unstretched (rounded panels and buttons); border pixels
//   are drawn at one canvas unit per pixel at 100 pixels per unit.
// - Filled: only fillAmount (0..1) of the image shows: from one side (Horizontal, Vertical) or
//   as a sweep around the centre (Radial360, from fillOrigin, clockwise unless told otherwise).
#include <array>

#include "engine/render/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr std::string_view names[] = {"Simple", "Sliced", "Filled"};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial360"};
};

// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: any.
enum class FillOrigin { Bottom, Right, Top, Left };
template <>
struct EnumNames<FillOrigin> {
    static constexpr std::string_view names[] = {"Bottom", "Right", "Top", "Left"};
};

class Image final : public Graphic {
    JELLY_COMPONENT(Image)
public:
    void Reflect(FieldVisitor& v) override {
        Graphic::Reflect(v);
        Field(v, "_sprite", sprite_);
        Field(v, "_type", type_);
        Field(v, "_fillMethod", fillMethod_);
        Field(v, "_fillOrigin", fillOrigin_);
        Field(v, "_fillAmount", fillAmount_);
        Field(v, "_fillClockwise", fillClockwise_);
        Field(v, "_preserveAspect", preserveAspect_);
    }

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(SpritePtr sprite) { sprite_ = Asset<Sprite>(std::move(sprite)); }
    // The whole texture as the sprite.
    void SetTexture(TexturePtr texture);

    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    // Kept within 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sets the rect's size to the sprite's pixel size (one canvas unit per pixel at 100 ppu).
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;

private:
    // A parallelogram on screen: point (u, v) of the rect, 0..1 each, is origin + u·x + v·y.
    struct Frame {
        Vec2 origin, x, y;
        Vec2 At(Vec2 n) const { return origin + x * n.x + y * n.y; }
    };

    Rect FittedArea() const;  // the normalised part of the rect the picture covers
    void DrawQuad(DrawList& list, const Frame& f, Rect area, Rect uv, Color c) const;
    void DrawSliced(DrawList& list, const Frame& f, Color c) const;
    void DrawFilled(DrawList& list, const Frame& f, Rect area, Rect uv, Color c) const;

    Asset<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
