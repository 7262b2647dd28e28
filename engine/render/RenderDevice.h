#pragma once
// RenderDevice: an SDL_Renderer as the engine draws through it. It uploads textures on first use
// (and again when their pixels change) and plays a DrawList back. It does not own the renderer,
// but it owns every SDL_Texture it made: destroy the device before SDL_DestroyRenderer (the
// render service holds one and goes with its scene).
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DrawList;
class Texture;

class RenderDevice {
public:
    explicit RenderDevice(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // The renderer's output in pixels; false when SDL cannot tell.
    bool OutputSize(int& width, int& height) const;

    // The device copy of `texture`, made or refreshed as needed; null when SDL refuses it.
    SDL_Texture* Upload(const Texture& texture);
    // Issues the list's fills and triangles in order; leaves the clip rect cleared.
    void Execute(const DrawList& list);

    // Textures uploaded so far (tests check that unchanged text is not uploaded again).
    int uploadCount() const { return uploads_; }
    int drawCallCount() const { return drawCalls_; }

private:
    friend class Texture;
    void Forget(const Texture& texture);  // the texture is going away

    SDL_Renderer* renderer_;
    std::unordered_set<const Texture*> owned_;
    int uploads_ = 0;
    int drawCalls_ = 0;
    bool reported_ = false;
};

}  // namespace engine
