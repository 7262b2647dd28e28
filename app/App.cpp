#include "app/App.h"

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <system_error>
#include <stdexcept>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/AutoPlayer.h"
#include "app/Flailer.h"
#include "app/ComponentCatalog.h"
#include "app/PersistenceService.h"
#include "app/SceneFile.h"
#include "app/WindowWatch.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/math/Random.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelManager.h"

namespace {
constexpr float kHeadlessDelta = 1.0f / 60.0f;

// Whether `path` lies in `folder` or below it (both made absolute, links in existing parts resolved).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    const std::filesystem::path f = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec || f.empty()) return false;
    const std::filesystem::path rel = p.lexically_relative(f);
    return !rel.empty() && *rel.begin() != "..";
}

// Written past the log switch: the main scene turns the log off, and the person who asked for
// the screenshot must still hear that it failed.
void Complain(const std::string& message) {
    std::cerr << "[error] " << message << '\n';
}

// A stop asked by the system (SIGTERM, a closed terminal's SIGHUP) or by Ctrl-C: the loop ends after
// the frame in flight, saving the settings and printing the summary as a closed window does. A second
// one while stopping is not caught (SA_RESETHAND): it ends the process at once.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;  // no SA_RESTART: a frame's sleep ends at once
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}
}  // namespace

void AddGameServices(engine::Scene& scene) {
    scene.Service<PersistenceService>();
}

App::App(AppOptions options, std::ostream& report)
    : options_(std::move(options)), out_(report), report_(report) {}

App::~App() {
    // The scene's events call into the report and the players: they go first.
    scene_.reset();
    assets_.reset();
    // A window destroyed under the game is left to the process's end: destroying it again, as
    // SDL would, is an X error that ends the process with code 1 after all.
    if (!WindowWatch::WindowLost()) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (offscreen_) SDL_FreeSurface(offscreen_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    if (!temporaryData_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryData_, ec);
    }
}

bool App::UseTemporaryDataFolder() {
    // The built-in player wins and loses levels by the hundred: it must never move the player's
    // own stored level or analytics. Without --data-dir it plays in a folder of its own.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "jelly-autoplay-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        engine::log::Errorf("--autoplay: cannot make a temporary data folder: {} (give one with --data-dir)",
                            std::strerror(errno));
        return false;
    }
    temporaryData_ = pattern;
    options_.dataDir = pattern;
    return true;
}

bool App::CheckScreenshotPlace() const {
    namespace fs = std::filesystem;
    const std::string& shot = options_.screenshot;
    if (options_.frames == 0 && options_.levels == 0) {
        engine::log::Errorf("--screenshot {}: needs --frames or --levels, the last frame is the one kept", shot);
        return false;
    }
    std::error_code ec;
    const fs::path target = fs::absolute(shot, ec);
    if (fs::is_directory(target, ec)) {
        engine::log::Errorf("--screenshot {}: is a folder; name the PNG file to write", shot);
        return false;
    }
    const fs::path folder = target.parent_path();
    if (fs::exists(folder, ec)) return true;
    // A missing folder is made only where the game may write anyway.
    bool allowed = Inside(folder, fs::current_path(ec));
    if (!options_.dataDir.empty()) allowed = allowed || Inside(folder, options_.dataDir);
    if (!allowed) {
        engine::log::Errorf(
            "--screenshot {}: the folder {} does not exist; make it first (missing folders are made only "
            "inside the working or data folder)",
            shot, folder.string());
        return false;
    }
    return true;
}

bool App::StartOffscreenRenderer() {
    // No window, but a frame to keep: the software renderer draws into a surface of the asked size.
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
    if (!renderer_) {
        engine::log::Errorf("--headless --screenshot: cannot start the software renderer: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool App::ReadOptions() {
    if (!options_.inputScript.empty()) {
        engine::StatusOr<engine::InputScript> script = engine::InputScript::Load(options_.inputScript);
        if (!script) {
            engine::log::Error(script.message());
            return false;
        }
        script_ = std::move(script.value());
    }
    if (options_.autoplay && options_.dataDir.empty() && !UseTemporaryDataFolder()) return false;
    if (!options_.screenshot.empty() && !CheckScreenshotPlace()) return false;
    if (!options_.clock.empty()) {
        engine::StatusOr<ShiftedClock> clock = ShiftedClock::Parse(options_.clock);
        if (!clock) {
            engine::log::Error(clock.message());
            return false;
        }
        clock_ = clock.value();
        clockOverride_ = std::make_unique<engine::Clock::Override>(*clock_);
    }
    return true;
}

bool App::Start() {
    // Before SDL starts, so that its own quit handlers leave these to us.
    CatchStopSignals();
    // Number texts and the stored first-run date follow the device's regional format.
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        engine::log::Warning("The system locale is not available; numbers and dates use the C locale");
    }
    if (!options_.dataDir.empty()) {
        // A folder the player named and cannot be used is a mistake to show, not to play around.
        engine::DataFolder::SetGlobalRoot(options_.dataDir);
        if (const auto& folder = engine::DataFolder::Global(); !folder) {
            engine::log::Errorf("--data-dir: {}", folder.message());
            return false;
        }
    }
    if (options_.seed) engine::Random::Default().SetSeed(*options_.seed);
    // The game's own files are read now, before a scene's log switch can silence what they have
    // to say (a damaged settings file set aside, a data folder that cannot be used).
    (void)engine::DataFolder::Global();
    (void)engine::SettingsStore::Global();
    engine::AnalyticsClient::Global().Initialize();

    if (!options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // A drag that leaves the window ends there, as a finger leaving the screen would; with the
        // mouse captured, the board would go on turning by a pointer the player cannot see.
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            engine::log::Errorf("Cannot start the video system: {}", SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow("Jelly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            engine::log::Errorf("Cannot open the window: {}", SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            engine::log::Errorf("Cannot create a renderer: {}", SDL_GetError());
            return false;
        }
        WindowWatch::Watch(window_);  // after the renderer, which may have made the window anew
    } else {
        SDL_Init(SDL_INIT_EVENTS);
        engine::AudioService::SetDefaultBackend(engine::AudioBackendKind::Null);
        if (!options_.screenshot.empty() && !StartOffscreenRenderer()) return false;
    }

    RegisterAllComponents(registry_);
    engine::ProceduralArt::RegisterDefaults();  // the generated art that files name
    scene_ = std::make_unique<engine::Scene>();
    AddGameServices(*scene_);
    engine::InputService& input = scene_->Service<engine::InputService>();
    engine::RenderService& render = scene_->Service<engine::RenderService>();
    if (window_) {
        input.AttachWindow(window_);
        render.SetRenderer(renderer_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        engine::Screen::SetSize(w, h);
    } else if (renderer_) {
        render.SetRenderer(renderer_);
        engine::Screen::SetSize(options_.width, options_.height);
        input.SetScreenSize(options_.width, options_.height);
    } else {
        input.SetScreenSize(engine::Screen::width(), engine::Screen::height());
    }
    if (!LoadScene()) return false;
    StartPlayers();
    return true;
}

void App::StartPlayers() {
    if (GameManager* game = scene_->FindObjectOfType<GameManager>()) report_.Attach(*game);
    if (script_) scene_->Service<engine::InputService>().PlayScript(std::move(*script_));
    if (options_.autoplay && options_.flail)
        scene_->Service<Flailer>();
    else if (options_.autoplay)
        scene_->Service<AutoPlayer>();
}

// Takes the number of frames already run; whichever limit is reached first ends the run. With
// frames = 3, the calls for 1 and 2 return false and 3 returns true, so the scene advances exactly
// three times.
bool App::Done(int frame) const {
    return (options_.frames > 0 && frame >= options_.frames) ||
           (options_.levels > 0 && report_.decided() >= options_.levels);
}

bool App::LoadScene() {
    SceneFile file = LocateScene(options_.scene);
    if (!file.error.empty()) {
        engine::log::Error(file.error);
        return false;
    }
    assets_ = std::make_unique<engine::AssetLibrary>(file.assetsRoot, registry_);
    engine::AudioClip::SetClipFolder(file.assetsRoot.string());
    engine::LoadResult result = assets_->Load(file.path, *scene_);
    if (!result) {
        engine::log::Error(result.error);
        return false;
    }
    levelManager_ = scene_->FindObjectOfType<LevelManager>();
    return true;
}

bool App::PumpEvents() {
    if (g_stopSignal) return false;
    SDL_Event e;
    engine::InputService* input = scene_->FindService<engine::InputService>();
    while (SDL_PollEvent(&e)) {
        if (input) input->HandleSdlEvent(e);
        if (WindowWatch::IsGone(e)) return false;  // closed with no window manager to ask first
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                paused_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                paused_ = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    paused_ = wasHidden_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN)
                    paused_ = false;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(renderer_, &w, &h);
                    engine::Screen::SetSize(w, h);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void App::WaitWhilePaused() {
    // Saved on the way into the background: the system may end a paused game without notice.
    (void)engine::SettingsStore::Global().SaveIfDirty();
    if (auto* audio = scene_->FindService<engine::AudioService>()) audio->SetPaused(true);
    while (paused_ && !quit_) {
        SDL_WaitEventTimeout(nullptr, 100);
        if (!PumpEvents() || WindowWatch::WindowLost()) quit_ = true;
    }
    if (auto* audio = scene_->FindService<engine::AudioService>()) audio->SetPaused(false);
}

void App::Present(bool last) {
    if (!renderer_) return;
    if (last && !options_.screenshot.empty()) {
        engine::Status saved = engine::Screenshot::Save(renderer_, options_.screenshot);
        if (!saved) {
            Complain(saved.message());
            exitCode_ = 1;
        }
    }
    SDL_RenderPresent(renderer_);
}

int App::CheckLevels() {
    LevelDataProvider* provider = scene_->FindObjectOfType<LevelDataProvider>();
    if (!provider) {
        engine::log::Errorf("{}: no level list (LevelDataProvider) to check", options_.scene);
        return 2;
    }
    const ReorderableLevelData& levels = provider->levelData();
    // Every level is built here, though play builds each only when first reached: each against
    // the level contract (the check play makes), then copied and destroyed at once, before any
    // frame: what a level does on creation is checked, and nothing of it plays.
    for (int i = 0; i < levels.Count(); ++i) {
        const std::string fault = LevelManager::CheckTemplate(levels[i], i);
        if (!fault.empty()) {
            // Written past the logger: the main scene silences it once awake.
            Complain(fault + " (referred to from " + options_.scene + ": /_levelData/items/" + std::to_string(i) +
                     "/levelTemplate)");
            return 2;
        }
        scene_->DestroyImmediate(scene_->Instantiate(levels[i].levelTemplate.Get()->gameObject()));
    }
    out_ << "levels: " << levels.Count() << " checked" << std::endl;
    return 0;
}

#ifdef __EMSCRIPTEN__
// For the page (and its tests): how many physics steps the game has run, so a frame that runs
// many at once shows.
extern "C" EMSCRIPTEN_KEEPALIVE double jelly_physics_steps() {
    return std::floor(engine::Time::FixedTime() / engine::Time::FixedDeltaTime() + 0.5);
}
#endif

int App::Run() {
    if (!ReadOptions() || !Start()) return 2;
    if (options_.checkLevels) return CheckLevels();
    last_ = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls back once per animation frame, and the page stays
    // alive after main returns.
    emscripten_set_main_loop_arg(
        [](void* self) {
            App& app = *static_cast<App*>(self);
            if (!app.Step()) {
                emscripten_cancel_main_loop();
                app.Finish();
            }
        },
        this, 0, 0);
    return 0;
#else
    while (Step()) {
    }
    return Finish();
#endif
}

bool App::Step() {
    using Clock = std::chrono::steady_clock;
    // Headless runs read events too: a stop signal ends the loop here, and a stopped run must
    // still save and print its summary.
    if (quit_ || !PumpEvents() || WindowWatch::WindowLost()) return false;
    if (!options_.headless) {
#ifdef __EMSCRIPTEN__
        // A hidden tab gets no animation frames; the page cannot block, so the paused state is
        // entered and left here, frame by frame.
        if (paused_ != inBackground_) {
            inBackground_ = paused_;
            if (paused_) (void)engine::SettingsStore::Global().SaveIfDirty();
            if (auto* audio = scene_->FindService<engine::AudioService>()) audio->SetPaused(paused_);
        }
        // Browsers also stop animation frames without a word (a frozen or throttled tab): a gap
        // longer than the engine would ever catch up on is a pause too, not a burst of steps.
        if (std::chrono::duration<float>(Clock::now() - last_).count() > engine::Time::MaximumDeltaTime())
            wasHidden_ = true;
        if (paused_ || wasHidden_) {
            wasHidden_ = false;
            last_ = Clock::now();  // resume without a burst of physics steps
            return true;
        }
#else
        if (paused_) {
            WaitWhilePaused();
            last_ = Clock::now();  // resume without a burst of physics steps
            return !quit_;
        }
#endif
    }
    float delta = kHeadlessDelta;
    if (!options_.headless) {
        auto now = Clock::now();
        delta = std::chrono::duration<float>(now - last_).count();
        last_ = now;
    }
    scene_->Frame(delta);
    ++frame_;
    if (RefusedALevel()) return false;
    const bool lastFrame = Done(frame_);
    Present(lastFrame);
    if (lastFrame) return false;

#ifndef __EMSCRIPTEN__
    if (!options_.headless && engine::Time::TargetFrameRate() > 0) {
        // Pace to the target when vsync does not (or runs faster).
        auto budget = std::chrono::duration<float>(1.0f / engine::Time::TargetFrameRate());
        auto spent = Clock::now() - last_;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
#endif
    return true;
}

bool App::RefusedALevel() {
    if (!levelManager_ || levelManager_->brokenLevelFault().empty()) return false;
    // Level files are read when first reached: a bad one ends the run as a bad file at start-up
    // does (its line, exit code 2, no summary). The stored progress already points at level 1.
    // The main scene silences the logger, so the line is written here.
    if (!engine::log::Enabled()) Complain(levelManager_->brokenLevelFault());
    exitCode_ = 2;
    refused_ = true;
    return true;
}

int App::Finish() {
    scene_->Quit();
    if (!refused_) report_.WriteSummary(frame_);
    return exitCode_;
}
