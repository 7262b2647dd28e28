#pragma once
// Texture: an RGBA image the renderers draw with. The pixels stay on the CPU (the null backend,
// tests and screenshots read them); a RenderDevice uploads them on first draw and again after
// SetPixels. Shared by everything that draws it (TexturePtr).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/Status.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;
class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    static constexpr const char* kAssetKind = "texture";

    // Straight (not premultiplied) alpha, rows from the top; pixels.size() must be width * height.
    static TexturePtr Create(int width, int height, std::vector<Rgba8> pixels, std::string name = {});
    // A PNG (or any format SDL_image reads); the failure names the file.
    static StatusOr<TexturePtr> Load(const std::string& path);
    // Copies the surface (any format) into a new texture; null for a null surface.
    static TexturePtr FromSurface(SDL_Surface* surface, std::string name = {});

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::span<const Rgba8> pixels() const { return pixels_; }
    // (x, y) counted from the top-left, as stored; out of range reads as transparent.
    Rgba8 At(int x, int y) const;
    // New content of the same or another size; uploaded again on the next draw.
    void SetPixels(int width, int height, std::vector<Rgba8> pixels);

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f);
    // Bumped by every change of pixels or filter; devices upload again when it moves.
    std::uint64_t version() const { return version_; }

private:
    friend class RenderDevice;
    Texture(int width, int height, std::vector<Rgba8> pixels, std::string name);

    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    std::uint64_t version_ = 1;
    // The device copy, owned by the device that made it (which clears these when it goes).
    mutable SDL_Texture* native_ = nullptr;
    mutable RenderDevice* device_ = nullptr;
    mutable std::uint64_t nativeVersion_ = 0;
};

}  // namespace engine
