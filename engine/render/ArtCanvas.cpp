/*
 * Stores painted shapes as premultiplied floats and converts them to straight-alpha bytes for a
 * texture. Blend lays one colour over one pixel, so the order of painting matters. ToRgba8 flips
 * the rows, divides the alpha back out and then spreads edge colours into the transparent
 * surroundings; ToTexture passes that result on.
 */
#include "engine/render/ArtCanvas.h"

#include <algorithm>
#include <cstdint>

namespace engine {

ArtCanvas::ArtCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, Color::kClear) {}

// Takes a straight-alpha colour, and x and y must lie on the canvas. Half-opaque white over a
// clear pixel gives alpha 0.5, and a second coat gives 0.5 + 0.5 * 0.5 = 0.75.
void ArtCanvas::Blend(int x, int y, Color c, float cover) {
    const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
    Color& d = pixels_[Index(x, y)];
    // Source over, premultiplied.
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

std::vector<Rgba8> ArtCanvas::ToRgba8() const {
    std::vector<Rgba8> out(pixels_.size());
    // Bytes, not std::vector<bool>: this walk runs for every pixel of every generated texture.
    std::vector<std::uint8_t> painted(pixels_.size(), 0);
    const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[Index(x, y)];
            // The canvas counts rows from the bottom and the output from the top: with height 4,
            // row 0 lands in row 3.
            const std::size_t o = static_cast<std::size_t>(height_ - 1 - y) * width_ + x;
            const uint8_t a = byte(c.a);
            // Tests the rounded alpha, which also keeps the divisions below away from zero.
            if (a == 0) {
                out[o] = Rgba8{255, 255, 255, 0};
                continue;
            }
            out[o] = Rgba8{byte(c.r / c.a), byte(c.g / c.a), byte(c.b / c.a), a};
            painted[o] = 1;
        }
    // Two rings of edge colour around the painted area are enough for bilinear filtering.
    std::vector<std::uint8_t> next;
    for (int pass = 0; pass < 2; ++pass) {
        // Reads come from `painted` and marks go to `next`, so a pixel filled in this pass cannot
        // feed its neighbours until the next one, and each pass grows by one pixel.
        next = painted;
        for (int y = 0; y < height_; ++y) {
            const int y0 = std::max(0, y - 1), y1 = std::min(height_ - 1, y + 1);
            for (int x = 0; x < width_; ++x) {
                const std::size_t o = static_cast<std::size_t>(y) * width_ + x;
                if (painted[o]) continue;
                const int x0 = std::max(0, x - 1), x1 = std::min(width_ - 1, x + 1);
                // The first painted neighbour in the same order as ever (rows, then columns).
                for (int ny = y0; ny <= y1 && !next[o]; ++ny)
                    for (int nx = x0; nx <= x1; ++nx) {
                        const std::size_t n = static_cast<std::size_t>(ny) * width_ + nx;
                        if (!painted[n]) continue;
                        // Alpha stays 0: only the colour that filtering picks up changes.
                        out[o] = Rgba8{out[n].r, out[n].g, out[n].b, 0};
                        next[o] = 1;
                        break;
                    }
            }
        }
        painted.swap(next);
    }
    return out;
}

TexturePtr ArtCanvas::ToTexture(std::string name) const {
    return Texture::Create(width_, height_, ToRgba8(), std::move(name));
}

// t is not clamped, so values outside 0..1 extrapolate beyond the two colours.
Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}
// Closes the given share of the gap to 1: a channel of 0.2 with amount 0.5 becomes 0.6.
Color Lighten(Color c, float amount) {
    return Color(c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a);
}
Color Darken(Color c, float amount) {
    return Color(c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a);
}

}  // namespace engine
