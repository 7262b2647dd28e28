#pragma once
// Sprite: a part of a texture drawn as a flat quad. Its rect is in texture pixels with the origin
// at the texture's bottom-left; the pivot (0..1 of the rect) is the point placed at the object's
// position; pixelsPerUnit converts pixels to world units. A border (left, bottom, right, top, in
// pixels) marks the parts that stay unstretched when the sprite is drawn sliced.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    static constexpr const char* kAssetKind = "sprite";

    static SpritePtr Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100, Vec4 border = {0, 0, 0, 0}, std::string name = {});
    // The whole texture.
    static SpritePtr Whole(TexturePtr texture, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                           Vec4 border = {0, 0, 0, 0});

    Texture* texture() const { return texture_.get(); }
    const TexturePtr& texturePtr() const { return texture_; }
    const std::string& name() const { return name_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec4 border() const { return border_; }

    // Size in world units.
    Vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    // The rect in world units around the pivot (the quad a sprite renderer draws).
    Rect localBounds() const;
    // The rect as texture coordinates, 0..1 with a bottom-left origin.
    Rect uvRect() const;

    // Where the sprite's visible pixels lie, for renderers that draw only those: a disc or a band
    // around the rect's centre, its radii as fractions of the half-size (inner 0: a disc). Outer
    // 0, the default, means the whole rect. Flat art is one colour inside its edges (white, to
    // be tinted), so the disc or band itself may be drawn without the texture. `segments` sets the
    // polygon's corners (6: a hexagon with a corner on +x), 0 leaves them to the renderer.
    void SetFootprint(float inner, float outer, bool flat = false, int segments = 0) {
        footprintInner_ = inner;
        footprintOuter_ = outer;
        footprintFlat_ = flat;
        footprintSegments_ = segments;
        footprintMesh_ = {};
    }
    bool hasFootprint() const { return footprintOuter_ > 0; }
    float footprintInner() const { return footprintInner_; }
    float footprintOuter() const { return footprintOuter_; }
    bool footprintFlat() const { return footprintFlat_; }
    // The footprint as a mesh in the sprite's local units, made on first use (a sprite's bounds
    // never change): flat ones have no texture coordinates.
    struct FootprintMesh {
        std::vector<Vec3> positions;
        std::vector<Vec2> uvs;
        std::vector<int> indices;
    };
    const FootprintMesh& footprintMesh() const;

    Sprite(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Vec4 border, std::string name);

private:
    TexturePtr texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    Vec4 border_;
    std::string name_;
    float footprintInner_ = 0;
    float footprintOuter_ = 0;
    bool footprintFlat_ = false;
    int footprintSegments_ = 0;
    mutable FootprintMesh footprintMesh_;
};

}  // namespace engine
