/*
 * Holds an image as tightly packed RGBA rows on the CPU and numbers its changes, so that a device
 * can compare versions and see that its uploaded copy is stale. A file is decoded to an SDL
 * surface, converted to RGBA, copied into a vector and handed to Create. Destruction tells the
 * device, if one holds a copy, to forget the texture.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cstring>

#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<Rgba8> pixels, std::string name)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

Texture::~Texture() {
    if (device_) device_->Forget(*this);
}

TexturePtr Texture::Create(int width, int height, std::vector<Rgba8> pixels, std::string name) {
    assert(width >= 0 && height >= 0 && pixels.size() == static_cast<std::size_t>(width) * height &&
           "texture pixels must be width * height");
    return TexturePtr(new Texture(width, height, std::move(pixels), std::move(name)));
}

TexturePtr Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    // RGBA32 fixes the byte order in memory, so the bytes are R, G, B, A on little-endian and
    // big-endian machines alike. The caller still owns `surface`; only this converted copy is
    // freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    std::vector<Rgba8> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Goes row by row because a surface row may end in padding: `pitch` is the distance in bytes
    // between rows and can exceed width * 4.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(
            &pixels[static_cast<std::size_t>(row) * rgba->w],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return Create(w, h, std::move(pixels), std::move(name));
}

StatusOr<TexturePtr> Texture::Load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return Status::Fail(path + ": cannot read the image (" + IMG_GetError() + ")");
    TexturePtr t = FromSurface(surface, path);
    // Freed before the result is checked, so success and failure both release it.
    SDL_FreeSurface(surface);
    if (!t) return Status::Fail(path + ": cannot convert the image to RGBA (" + SDL_GetError() + ")");
    return t;
}

Rgba8 Texture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba8{0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixels(int width, int height, std::vector<Rgba8> pixels) {
    assert(pixels.size() == static_cast<std::size_t>(width) * height &&
           "texture pixels must be width * height");
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
}

void Texture::SetFilterMode(FilterMode f) {
    // Setting the same filter again leaves the version alone and so causes no new upload.
    if (f == filter_) return;
    filter_ = f;
    ++version_;
}

}  // namespace engine
