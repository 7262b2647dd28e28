/*
 * Records fills and triangles in call order, merging neighbouring draws that share their state
 * into one batch. The Add methods reserve space through Allocate and write converted vertices into
 * it, while Fill adds a batch that carries only a rect and a colour. Each batch stores a copy of
 * the clip on top of the stack when it was created. Reset must come before any drawing in a frame,
 * because the target height it stores is what flips y into SDL's top-left form.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void DrawList::Reset(int targetWidth, int targetHeight) {
    width_ = targetWidth;
    height_ = targetHeight;
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    // Dropping leftover clips keeps an unmatched PushClip from limiting the next frame.
    clips_.clear();
}

namespace {
// Screen rect (bottom-left origin, float) to whole SDL pixels (top-left origin) that cover it.
SDL_Rect ToSdlRect(Rect r, int targetHeight) {
    // Edges round outward so partly covered pixels are included. With a target height of 600, y
    // 10.5 and height 20 give a top of 569 and a bottom of 590, so 21 rows.
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.xMax()));
    const int yTop = static_cast<int>(std::floor(targetHeight - r.yMax()));
    const int yBottom = static_cast<int>(std::ceil(targetHeight - r.y));
    return SDL_Rect{x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
}
}  // namespace

void DrawList::CurrentClip(bool& clipped, SDL_Rect& clip) const {
    clipped = !clips_.empty();
    clip = clipped ? clips_.back() : SDL_Rect{};
}

void DrawList::Fill(Rect pixels, Color color) {
    Batch b;
    b.kind = Kind::Fill;
    b.fillColor = ToSdlColor(color);
    b.fillRect = ToSdlRect(pixels, height_);
    CurrentClip(b.clipped, b.clip);
    // A fill owns no vertices; it just marks the current ends of the buffers. Its kind also stops
    // Allocate from merging later geometry into a batch drawn before the fill.
    b.firstVertex = static_cast<int>(vertices_.size());
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
}

void DrawList::PushClip(Rect pixels) {
    SDL_Rect r = ToSdlRect(pixels, height_);
    if (!clips_.empty()) {
        SDL_Rect out;
        // Rects that don't overlap still push an empty clip, which stays distinct from having no
        // clip and gives the matching PopClip something to remove.
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = SDL_Rect{r.x, r.y, 0, 0};
        r = out;
    }
    clips_.push_back(r);
}

void DrawList::PopClip() {
    assert(!clips_.empty() && "PopClip without PushClip");
    if (!clips_.empty()) clips_.pop_back();
}

DrawList::Writer DrawList::Allocate(const Texture* texture, BlendMode blend, int vertexCount,
                                    int indexCount) {
    bool clipped;
    SDL_Rect clip;
    CurrentClip(clipped, clip);
    Batch* last = batches_.empty() ? nullptr : &batches_.back();
    // Only the last batch is a candidate, since joining an earlier one would change the drawing
    // order. Clip rects are compared only when clipping is on.
    const bool same = last && last->kind == Kind::Geometry && last->texture == texture &&
                      last->blend == blend && last->clipped == clipped &&
                      (!clipped || (last->clip.x == clip.x && last->clip.y == clip.y &&
                                    last->clip.w == clip.w && last->clip.h == clip.h));
    if (!same) {
        Batch b;
        b.texture = texture;
        b.blend = blend;
        b.clipped = clipped;
        b.clip = clip;
        b.firstVertex = static_cast<int>(vertices_.size());
        b.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(b);
        last = &batches_.back();
    }
    // Read before the count grows, so it is the number of vertices already in the batch. A second
    // quad in the same batch gets base 4 and writes indices 4, 5, 6, 4, 6, 7.
    const int base = last->vertexCount;
    const std::size_t v0 = vertices_.size(), i0 = indices_.size();
    vertices_.resize(v0 + vertexCount);
    indices_.resize(i0 + indexCount);
    last->vertexCount += vertexCount;
    last->indexCount += indexCount;
    // These pointers go into the vectors' storage, so fill them before the next Allocate, which
    // may move it.
    return Writer{vertices_.data() + v0, indices_.data() + i0, base};
}

void DrawList::AddTriangles(const Texture* texture, std::span<const ScreenVertex> vertices,
                            std::span<const int> indices, BlendMode blend) {
    // Leaving before Allocate avoids creating an empty batch.
    if (vertices.empty() || indices.empty()) return;
    Writer w = Allocate(texture, blend, static_cast<int>(vertices.size()), static_cast<int>(indices.size()));
    for (std::size_t i = 0; i < vertices.size(); ++i)
        w.vertices[i] =
            SDL_Vertex{ToSdl(vertices[i].position), ToSdlColor(vertices[i].color), ToSdlUv(vertices[i].uv)};
    for (std::size_t i = 0; i < indices.size(); ++i) w.indices[i] = indices[i] + w.base;
}

void DrawList::AddQuad(const Texture* texture, Rect p, Color color, Rect uv, BlendMode blend) {
    Writer w = Allocate(texture, blend, 4, 6);
    const SDL_Color c = ToSdlColor(color);
    w.vertices[0] = SDL_Vertex{ToSdl({p.xMin(), p.yMin()}), c, ToSdlUv({uv.xMin(), uv.yMin()})};
    w.vertices[1] = SDL_Vertex{ToSdl({p.xMax(), p.yMin()}), c, ToSdlUv({uv.xMax(), uv.yMin()})};
    w.vertices[2] = SDL_Vertex{ToSdl({p.xMax(), p.yMax()}), c, ToSdlUv({uv.xMax(), uv.yMax()})};
    w.vertices[3] = SDL_Vertex{ToSdl({p.xMin(), p.yMax()}), c, ToSdlUv({uv.xMin(), uv.yMax()})};
    // Corners run counter-clockwise from the bottom-left, and the two triangles share the diagonal
    // from corner 0 to corner 2.
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) w.indices[i] = q[i] + w.base;
}

void DrawList::AddRotatedQuad(const Texture* texture, Vec2 center, Vec2 size, float degrees, Color color,
                              Rect uv, BlendMode blend) {
    const float a = degrees * kDeg2Rad;
    // ax and ay are the turned half-width and half-height vectors. For a 40 by 20 quad at 90
    // degrees, ax is (0, 20) and ay is (-10, 0), so corner 0 lands at the centre plus (10, -20),
    // carrying the texture's bottom-left with it.
    const Vec2 ax = Vec2{std::cos(a), std::sin(a)} * (size.x * 0.5f);
    const Vec2 ay = Vec2{-std::sin(a), std::cos(a)} * (size.y * 0.5f);
    Writer w = Allocate(texture, blend, 4, 6);
    const SDL_Color c = ToSdlColor(color);
    w.vertices[0] = SDL_Vertex{ToSdl(center - ax - ay), c, ToSdlUv({uv.xMin(), uv.yMin()})};
    w.vertices[1] = SDL_Vertex{ToSdl(center + ax - ay), c, ToSdlUv({uv.xMax(), uv.yMin()})};
    w.vertices[2] = SDL_Vertex{ToSdl(center + ax + ay), c, ToSdlUv({uv.xMax(), uv.yMax()})};
    w.vertices[3] = SDL_Vertex{ToSdl(center - ax + ay), c, ToSdlUv({uv.xMin(), uv.yMax()})};
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) w.indices[i] = q[i] + w.base;
}

}  // namespace engine
