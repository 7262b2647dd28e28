/*
 * Reads the renderer's output back into memory and encodes it as a PNG. Save gets the pixels from
 * Read, wraps them in an SDL surface, encodes to a temporary path and then renames that file to
 * the target. A failing step returns a Status with its reason, and once encoding has been tried a
 * failure also removes the temporary file.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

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

    // The surface borrows the vector's memory instead of copying it, so pixels must outlive it.
    // Rows are packed: 100 pixels make a pitch of 400 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Status::Fail(path + ": cannot wrap the frame (" + SDL_GetError() + ")");
    const std::string temp = path + ".tmp";
    const int saved = IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::filesystem::remove(temp, ec);
        return Status::Fail(path + ": cannot write the PNG (" + IMG_GetError() + ")");
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // The reason is copied first because the remove below overwrites ec.
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        return Status::Fail(path + ": cannot move the PNG into place (" + why + ")");
    }
    return Status::Ok();
}

}  // namespace engine
