#pragma once
// DrawList: one frame's drawing as textured, coloured triangles in screen pixels, kept in the
// order they were added and batched by texture, blend and clip so that the device issues one
// SDL_RenderGeometry per run. The world renderers and the UI overlay both write here; the device
// (or nothing, in the null backend) plays it back. Buffers keep their capacity from frame to
// frame, so a warm list allocates nothing.
//
// Public coordinates are screen pixels with the origin at the bottom-left and texture
// coordinates with (0, 0) at the bottom-left of the texture; the list stores SDL's top-left form.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

// A vertex in public coordinates.
struct ScreenVertex {
    Vec2 position;  // pixels, bottom-left origin
    Color color = Color::kWhite;
    Vec2 uv{0, 0};  // 0..1, bottom-left origin
};

inline SDL_Color ToSdlColor(Color c) {
    const auto byte = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<Uint8>(v * 255.0f + 0.5f);
    };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

class DrawList {
public:
    enum class Kind { Geometry, Fill };
    struct Batch {
        Kind kind = Kind::Geometry;
        const Texture* texture = nullptr;  // null: untextured (vertex colours only)
        BlendMode blend = BlendMode::Alpha;
        bool clipped = false;
        SDL_Rect clip{};  // SDL coordinates (top-left origin)
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from firstVertex
        SDL_Color fillColor{};               // Fill
        SDL_Rect fillRect{};                 // Fill, SDL coordinates
    };
    // Where to write one draw: vertices in SDL form (use ToSdl), indices relative to `vertices`.
    struct Writer {
        SDL_Vertex* vertices;
        int* indices;
        int base;  // add to every index written (vertices already in the batch)
    };

    // Starts a new frame for a target of this size; keeps capacity.
    void Reset(int targetWidth, int targetHeight);
    int targetWidth() const { return width_; }
    int targetHeight() const { return height_; }

    // Fills a rect (screen pixels) with a colour, replacing what is there (a camera's clear).
    void Fill(Rect pixels, Color color);

    // Draws after this are limited to the rect (intersected with any enclosing clip).
    void PushClip(Rect pixels);
    void PopClip();

    // Room for one draw; the caller fills exactly vertexCount vertices and indexCount indices.
    Writer Allocate(const Texture* texture, BlendMode blend, int vertexCount, int indexCount);

    // Screen position (bottom-left origin) to the stored SDL form, and back.
    SDL_FPoint ToSdl(Vec2 p) const { return SDL_FPoint{p.x, static_cast<float>(height_) - p.y}; }
    Vec2 FromSdl(SDL_FPoint p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    // SDL refuses a whole draw with a coordinate outside 0..1 (it cannot wrap), so they are held
    // at the edge.
    static SDL_FPoint ToSdlUv(Vec2 uv) {
        const auto unit = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
        return SDL_FPoint{unit(uv.x), 1.0f - unit(uv.y)};
    }

    void AddTriangles(const Texture* texture, std::span<const ScreenVertex> vertices,
                      std::span<const int> indices, BlendMode blend = BlendMode::Alpha);
    // An axis-aligned quad; uv is the part of the texture, as 0..1 with a bottom-left origin.
    void AddQuad(const Texture* texture, Rect pixels, Color color, Rect uv = Rect{0, 0, 1, 1},
                 BlendMode blend = BlendMode::Alpha);
    // A quad of `size` pixels turned by `degrees` (counter-clockwise) about its centre.
    void AddRotatedQuad(const Texture* texture, Vec2 center, Vec2 size, float degrees, Color color,
                        Rect uv = Rect{0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);

    std::span<const Batch> batches() const { return batches_; }
    std::span<const SDL_Vertex> vertices() const { return vertices_; }
    std::span<const int> indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    void CurrentClip(bool& clipped, SDL_Rect& clip) const;

    int width_ = 0, height_ = 0;
    std::vector<Batch> batches_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
