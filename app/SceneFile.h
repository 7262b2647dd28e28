#pragma once
// Where a scene named on the command line lives: its assets folder and its path inside it.
#include <filesystem>
#include <string>

struct SceneFile {
    std::filesystem::path assetsRoot;  // the nearest folder named "assets" above the file
    std::string path;                  // the scene's path under assetsRoot, '/' separated
    std::string error;                 // why the scene cannot be used; empty when it can
};

// A relative name is looked up from the working folder, then from the source tree the game was
// built from (so the binary also runs from its build folder).
SceneFile LocateScene(const std::string& name);
