#pragma once
// What the command line of `jelly` asks for.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;              // no window; a fixed 1/60 s frame, faster than real time
    int frames = 0;                     // quit after this many frames (0: run until closed)
    int levels = 0;                     // quit after this many levels were won or lost (0: no limit)
    bool autoplay = false;              // the built-in player plays through the pointer and the buttons
    bool flail = false;                 // with autoplay: the player that spins blindly, not the skilled one
    std::string inputScript;            // a scripted pointer to replay (engine/input/InputScript.h)
    std::string dataDir;                // overrides the per-user data folder
    std::optional<std::uint64_t> seed;  // fixes every random source
    std::string scene = "assets/scenes/main.json";
    std::string screenshot;  // with frames: the last frame as PNG
    std::string clock;       // "YYYY-MM-DD HH:MM:SS": the local time the game starts at
    bool checkLevels = false;  // load every level of the scene's list and quit: 0 when all load, else 2
    int width = 540;
    int height = 960;
};
