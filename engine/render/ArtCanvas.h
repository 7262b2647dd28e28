#pragma once
// ArtCanvas: an RGBA float image that generated art is painted on, shape by shape, with
// anti-aliased edges taken from signed distances (Sdf.h). Coordinates are pixels with the origin
// at the bottom-left and pixel centres at half-integers, y up like the rest of the engine.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 center() const { return {width_ * 0.5f, height_ * 0.5f}; }

    // Paints `paint(p)` (a Color) over the canvas where `shape(p)` (a signed distance in pixels)
    // is inside, blending the edge over `softness` pixels (1 = crisp anti-aliasing).
    template <class Shape, class Paint>
    void Fill(Shape&& shape, Paint&& paint, float softness = 1.0f) {
        const float inv = 1.0f / std::max(softness, 1e-3f);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                float cover = 0.5f - shape(p) * inv;
                if (cover <= 0) continue;
                if (cover > 1) cover = 1;
                Blend(x, y, paint(p), cover);
            }
    }
    template <class Shape>
    void Fill(Shape&& shape, Color color, float softness = 1.0f) {
        Fill(
            std::forward<Shape>(shape), [color](Vec2) { return color; }, softness);
    }

    // Alpha of the canvas is multiplied by the coverage of `shape` (cuts holes, trims glows).
    template <class Shape>
    void Mask(Shape&& shape, float softness = 1.0f) {
        const float inv = 1.0f / std::max(softness, 1e-3f);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float cover = 0.5f - shape(Vec2{x + 0.5f, y + 0.5f}) * inv;
                cover = cover < 0 ? 0 : (cover > 1 ? 1 : cover);
                Color& c = pixels_[Index(x, y)];
                c = c * cover;
            }
    }

    // Straight-alpha RGBA, rows from the top. Fully transparent pixels take the colour of their
    // nearest painted neighbour, so filtered edges do not darken.
    std::vector<Rgba8> ToRgba8() const;
    TexturePtr ToTexture(std::string name) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    void Blend(int x, int y, Color c, float cover);

    int width_, height_;
    std::vector<Color> pixels_;  // premultiplied, rows from the bottom
};

// Colour helpers for paints.
Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float amount);  // toward white, alpha kept
Color Darken(Color c, float amount);   // toward black, alpha kept

}  // namespace engine
