/*
 * Plays batches back through SDL and keeps the SDL copies of engine textures in step with their
 * pixels. The cached state (native_, device_, nativeVersion_) sits on the Texture, while owned_
 * lists the textures whose copy belongs to this device, so the link can be cut from either side.
 * Execute calls Upload for each textured batch it draws, so a texture costs nothing until a batch
 * needs it.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

// Textures can outlive the device, so each is put back to its state before any upload and a later
// device starts afresh.
RenderDevice::~RenderDevice() {
    for (const Texture* t : owned_) {
        if (t->native_) SDL_DestroyTexture(t->native_);
        t->native_ = nullptr;
        t->device_ = nullptr;
        t->nativeVersion_ = 0;
    }
}

bool RenderDevice::OutputSize(int& width, int& height) const {
    return renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
}

// nativeVersion_ may stay stale here, because Upload trusts it only together with a non-null
// native_.
void RenderDevice::Forget(const Texture& t) {
    if (t.native_) SDL_DestroyTexture(t.native_);
    t.native_ = nullptr;
    t.device_ = nullptr;
    owned_.erase(&t);
}

SDL_Texture* RenderDevice::Upload(const Texture& t) {
    if (t.device_ == this && t.native_ && t.nativeVersion_ == t.version_) return t.native_;
    // A texture has one SDL copy at a time, so the former device drops its copy before this one
    // makes another.
    if (t.device_ && t.device_ != this) t.device_->Forget(t);
    if (t.width_ <= 0 || t.height_ <= 0) return nullptr;

    int w = 0, h = 0;
    // New pixels at the same size reuse the SDL texture; going from 64x64 to 128x64 needs a new
    // one.
    if (t.native_) SDL_QueryTexture(t.native_, nullptr, nullptr, &w, &h);
    if (!t.native_ || w != t.width_ || h != t.height_) {
        if (t.native_) SDL_DestroyTexture(t.native_);
        t.native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width_,
                                      t.height_);
        if (!t.native_) {
            log::Errorf("Cannot make the texture '{}' ({}x{}) on the renderer: {}", t.name_, t.width_,
                        t.height_, SDL_GetError());
            // Any old copy is already destroyed, so the link is cut and the next Upload tries
            // again.
            t.device_ = nullptr;
            owned_.erase(&t);
            return nullptr;
        }
    }
    // The pitch is in bytes, four per pixel: a texture 256 wide has rows of 1024.
    SDL_UpdateTexture(t.native_, nullptr, t.pixels_.data(), t.width_ * 4);
    SDL_SetTextureScaleMode(t.native_,
                            t.filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    t.device_ = this;
    t.nativeVersion_ = t.version_;
    owned_.insert(&t);
    ++uploads_;
    return t.native_;
}

void RenderDevice::Execute(const DrawList& list) {
    if (!renderer_) return;
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    // SDL keeps a clip rect until it is changed, so this remembers whether one is set and a run of
    // unclipped batches makes no clip calls.
    bool clipped = false;
    for (const DrawList::Batch& b : list.batches()) {
        if (b.clipped) {
            SDL_RenderSetClipRect(renderer_, &b.clip);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        if (b.kind == DrawList::Kind::Fill) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, b.fillColor.r, b.fillColor.g, b.fillColor.b, b.fillColor.a);
            SDL_RenderFillRect(renderer_, &b.fillRect);
            continue;
        }
        if (b.indexCount == 0) continue;
        SDL_Texture* native = nullptr;
        if (b.texture) {
            native = Upload(*b.texture);
            if (!native) continue;
            SDL_SetTextureBlendMode(native, ToSdl(b.blend));
        } else {
            // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw
            // state.
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b.blend));
        }
        // SDL counts indices from the vertex pointer it is given, so a batch's indices are
        // relative to its firstVertex.
        if (SDL_RenderGeometry(renderer_, native, vertices.data() + b.firstVertex, b.vertexCount,
                               indices.data() + b.firstIndex, b.indexCount) != 0 &&
            !reported_) {
            // Once per device: a refused draw repeats every frame.
            log::Errorf("The renderer refused a draw of {} triangles: {}", b.indexCount / 3, SDL_GetError());
            reported_ = true;
        }
        ++drawCalls_;
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
