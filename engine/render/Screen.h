#pragma once
// The size of the drawable area in pixels and its density. The app sets it when the window opens
// or changes size (and the render service keeps it in step with the SDL output); everything that
// converts between screen and world reads it from here.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch; 0 when the platform does not say.
    static float dpi() { return dpi_; }

    // Non-positive sizes are ignored: a minimised window must not produce a zero aspect.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi; }
    // Portrait reference resolution of the game, for tests and headless runs.
    static void Reset();

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 0;
};

}  // namespace engine
