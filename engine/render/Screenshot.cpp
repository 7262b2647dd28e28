#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

Status Screenshot::Read(SDL_Renderer* renderer, std::vector<Rgba8>& pixels, int& width, int& height) {
    if (!renderer) return Status::Fail("Cannot take a screenshot: there is no renderer (headless run)");
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return Status::Fail(std::string("Cannot take a screenshot: the renderer has no output size (") +
                            SDL_GetError() + ")");
    // The cast comes before the multiplication, so the pixel count is not computed in int.
    pixels.resize(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
        return Status::Fail(std::string("Cannot read the frame back: ") + SDL_GetError());
    return Status::Ok();
}

namespace {

// An SDL stream that appends to a string: the PNG is made in memory and reaches the disk through
// the one safe whole-file write.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Telling where it is, the only move a writer of a growing stream makes.
        const auto size = Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

Status Screenshot::Save(SDL_Renderer* renderer, const std::string& path) {
    std::vector<Rgba8> pixels;
    int w = 0, h = 0;
    if (Status s = Read(renderer, pixels, w, h); !s) return s;
    // The window has no use for alpha; a saved frame is opaque.
    for (Rgba8& p : pixels) p.a = 255;

    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return Status::Fail(path + ": cannot make the folder (" + ec.message() + ")");

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Status::Fail(path + ": cannot wrap the frame (" + SDL_GetError() + ")");
    std::string png;
    SDL_RWops* out = StringWriter(png);
    const int encoded = out ? IMG_SavePNG_RW(surface, out, 1) : -1;
    SDL_FreeSurface(surface);
    if (encoded != 0) return Status::Fail(path + ": cannot encode the PNG (" + IMG_GetError() + ")");
    // A fresh temporary of its own beside the target, then a rename; a target that is a device, a
    // pipe or a link is refused, never written through nor replaced.
    return AtomicFile::Write(target, png, AtomicFile::Links::Refuse, AtomicFile::Access::Shared);
}

}  // namespace engine
