#pragma once
// The game's process: window (or none), main loop with frame pacing, pausing in the background.
#include <chrono>
#include <filesystem>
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
struct SDL_Surface;

// The services a game scene runs with, window or not, before its file is loaded (the others come
// on first use): for now, the settings saved at the end of every frame that changed them.
void AddGameServices(engine::Scene& scene);

class LevelManager;

class App {
public:
    // Level lines and the summary go to `report` (standard output for the game).
    App(AppOptions options, std::ostream& report);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Exit code: 0 after a normal quit, 2 when the scene, the input script, the clock or the
    // screenshot's place could not be used, 1 when the screenshot could not be written (each with
    // one message on standard error).
    int Run();

private:
    // True, with the exit code set, once a level file turned out bad as play reached it.
    bool RefusedALevel();
    bool ReadOptions();
    bool CheckScreenshotPlace() const;
    bool UseTemporaryDataFolder();
    bool StartOffscreenRenderer();
    bool Start();
    bool LoadScene();
    // --check-levels: every level of the list copied once, as play would; 0 or 2.
    int CheckLevels();
    void StartPlayers();
    bool Done(int frame) const;
    bool Step();    // one frame; false once the run is over
    int Finish();   // the summary; the exit code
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
    SDL_Surface* offscreen_ = nullptr;    // headless with a screenshot: what the renderer draws into
    std::filesystem::path temporaryData_;  // the autoplay's own data folder, removed at exit
    int exitCode_ = 0;
    engine::Ref<LevelManager> levelManager_;  // the scene's, when it has a level list
    bool refused_ = false;                    // a level file turned out bad: no summary
    bool paused_ = false;
    bool quit_ = false;
    bool wasHidden_ = false;     // hidden since the last frame, though maybe shown again already
    bool inBackground_ = false;  // the browser's paused state as last applied
    int frame_ = 0;
    std::chrono::steady_clock::time_point last_;
};
