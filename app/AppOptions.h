#pragma once
// What the command line of `jelly` asks for.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;            // no window; a fixed 1/60 s frame, faster than real time
    int frames = 0;                   // quit after this many frames (0: run until closed)
    std::string dataDir;              // overrides the per-user data folder
    std::optional<std::uint64_t> seed;  // fixes every random source
    std::string scene = "assets/scenes/main.json";
    std::string screenshot;           // with frames: the last frame as PNG
    int width = 540;
    int height = 960;
};
