#pragma once
// Screenshot: the renderer's current frame as a PNG file. Take it after the scene has drawn and
// before SDL_RenderPresent (an end-of-frame routine is the place). Works with any SDL renderer,
// the software one under the offscreen or dummy video driver included.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/Status.h"

struct SDL_Renderer;

namespace engine {

class Screenshot {
public:
    // Writes the frame to `path` (missing folders are made). The file appears whole or not at all:
    // it is written to a uniquely named temporary beside the target, created exclusively, and
    // renamed over it. A target that exists and is not a regular file (a device, a link) is refused.
    static Status Save(SDL_Renderer* renderer, const std::string& path);
    // The frame's pixels, rows from the top.
    static Status Read(SDL_Renderer* renderer, std::vector<Rgba8>& pixels, int& width, int& height);
};

}  // namespace engine
