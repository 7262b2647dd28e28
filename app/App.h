#pragma once
// The game's process: window (or none), main loop with frame pacing, pausing in the background.
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Scene.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"

struct SDL_Window;
struct SDL_Renderer;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Exit code: 0 after a normal quit, 2 when the scene could not be loaded.
    int Run();

private:
    bool Start();
    bool LoadScene();
    bool PumpEvents();  // false once the player closed the window
    void Present(bool last);  // the last frame is the one a screenshot keeps
    void WaitWhilePaused();

    AppOptions options_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::AssetLibrary> assets_;  // outlives the scene: its fields refer to templates
    std::unique_ptr<engine::Scene> scene_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool quit_ = false;
};
