#pragma once
// The game's process: window (or none), main loop with frame pacing, pausing in the background.
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/PlayReport.h"
#include "app/ShiftedClock.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"

struct SDL_Window;
struct SDL_Renderer;

// The services a game scene runs with, window or not, before its file is loaded (the others come
// on first use): for now, the settings saved at the end of every frame that changed them.
void AddGameServices(engine::Scene& scene);

class App {
public:
    // Level lines and the summary go to `report` (standard output for the game).
    App(AppOptions options, std::ostream& report);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Exit code: 0 after a normal quit, 2 when the scene, the input script or the clock could not be
    // used (with one message on standard error).
    int Run();

private:
    bool ReadOptions();
    bool Start();
    bool LoadScene();
    // --check-levels: every level of the list copied once, as play would; 0 or 2.
    int CheckLevels();
    void StartPlayers();
    bool Done(int frame) const;
    bool PumpEvents();        // false once the player closed the window
    void Present(bool last);  // the last frame is the one a screenshot keeps
    void WaitWhilePaused();

    AppOptions options_;
    std::ostream& out_;
    PlayReport report_;
    std::optional<engine::InputScript> script_;
    std::optional<ShiftedClock> clock_;
    std::unique_ptr<engine::Clock::Override> clockOverride_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::AssetLibrary> assets_;  // outlives the scene: its fields refer to templates
    std::unique_ptr<engine::Scene> scene_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool quit_ = false;
};
