/*
 * Updates the shared size and density; a size with either side non-positive changes neither side.
 */
#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

void Screen::Reset() {
    width_ = 1080;
    height_ = 1920;
    dpi_ = 0;
}

}  // namespace engine
