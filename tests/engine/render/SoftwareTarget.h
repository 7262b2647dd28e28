#pragma once
// A drawing target for tests: SDL's software renderer on a plain surface, no window and no
// video driver. Pixels are read back with the screen's bottom-left origin.
#include <SDL.h>

#include "engine/math/Color.h"

namespace engine::testing {

class SoftwareTarget {
public:
    SoftwareTarget(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~SoftwareTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // (x, y) from the bottom-left, as the screen counts.
    Rgba8 At(int x, int y) const {
        const int row = surface_->h - 1 - y;
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Channels within `tolerance` of the expected colour (alpha ignored: the target is opaque).
inline bool Near(Rgba8 got, Color want, int tolerance = 6) {
    const Rgba8 w = want.ToRgba8();
    const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(got.r, w.r) && close(got.g, w.g) && close(got.b, w.b);
}

}  // namespace engine::testing
