#pragma once
// ArtCanvas: an RGBA float image that generated art is painted on, shape by shape, with
// anti-aliased edges taken from signed distances (Sdf.h). Coordinates are pixels with the origin
// at the bottom-left and pixel centres at half-integers, y up like the rest of the engine.
#include <algorithm>
#include <cmath>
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
        ForEachBlock(shape, inv, [&](int x0, int y0, int x1, int y1, BlockCover block) {
            if (block == BlockCover::None) return;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Vec2 p{x + 0.5f, y + 0.5f};
                    if (block == BlockCover::Full) {
                        Blend(x, y, paint(p), 1.0f);
                        continue;
                    }
                    float cover = 0.5f - shape(p) * inv;
                    if (cover <= 0) continue;
                    if (cover > 1) cover = 1;
                    Blend(x, y, paint(p), cover);
                }
        });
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
        ForEachBlock(shape, inv, [&](int x0, int y0, int x1, int y1, BlockCover block) {
            if (block == BlockCover::Full) return;  // kept as it is
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    float cover = 0.0f;
                    if (block == BlockCover::Edge) {
                        cover = 0.5f - shape(Vec2{x + 0.5f, y + 0.5f}) * inv;
                        cover = cover < 0 ? 0 : (cover > 1 ? 1 : cover);
                    }
                    Color& c = pixels_[Index(x, y)];
                    c = c * cover;
                }
        });
    }

    // Straight-alpha RGBA, rows from the top. Fully transparent pixels take the colour of their
    // nearest painted neighbour, so filtered edges do not darken.
    std::vector<Rgba8> ToRgba8() const;
    TexturePtr ToTexture(std::string name) const;

private:
    enum class BlockCover { None, Edge, Full };
    // Walks the canvas in square blocks, telling from the distance at a block's centre whether the
    // shape's edge can pass through it: a signed distance changes by at most the distance moved
    // (twice that is allowed for, for the approximate ones), so a block far enough outside is left
    // alone and one far enough inside is covered, each without a look at its pixels' distances.
    // Painting the edge blocks pixel by pixel gives exactly what painting everything would.
    template <class Shape, class Visit>
    void ForEachBlock(Shape& shape, float inv, Visit&& visit) {
        constexpr int kBlock = 8;
        constexpr float kLipschitz = 2.0f;
        for (int y0 = 0; y0 < height_; y0 += kBlock)
            for (int x0 = 0; x0 < width_; x0 += kBlock) {
                const int x1 = std::min(x0 + kBlock, width_), y1 = std::min(y0 + kBlock, height_);
                // Centre and half diagonal of the block's pixel centres.
                const Vec2 c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
                const float reach = kLipschitz * 0.5f * std::hypot(float(x1 - x0 - 1), float(y1 - y0 - 1));
                const float d = shape(c);
                BlockCover cover = BlockCover::Edge;
                if (0.5f - (d - reach) * inv <= 0.0f)
                    cover = BlockCover::None;
                else if (0.5f - (d + reach) * inv >= 1.0f)
                    cover = BlockCover::Full;
                visit(x0, y0, x1, y1, cover);
            }
    }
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
