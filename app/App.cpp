#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <locale>
#include <stdexcept>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/Flailer.h"
#include "app/ComponentCatalog.h"
#include "app/PersistenceService.h"
#include "app/SceneFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/math/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "game/flow/GameManager.h"

namespace {
constexpr float kHeadlessDelta = 1.0f / 60.0f;
}

void AddGameServices(engine::Scene& scene) {
    scene.Service<PersistenceService>();
}

App::App(AppOptions options, std::ostream& report) : options_(std::move(options)), report_(report) {}

App::~App() {
    // The scene's events call into the report and the players: they go first.
    scene_.reset();
    assets_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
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

    if (!options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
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
    } else {
        SDL_Init(SDL_INIT_EVENTS);
        engine::AudioService::SetDefaultBackend(engine::AudioBackendKind::Null);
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
    return true;
}

bool App::PumpEvents() {
    SDL_Event e;
    engine::InputService* input = scene_->FindService<engine::InputService>();
    while (SDL_PollEvent(&e)) {
        if (input) input->HandleSdlEvent(e);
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
                    paused_ = true;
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
        if (!PumpEvents()) quit_ = true;
    }
    if (auto* audio = scene_->FindService<engine::AudioService>()) audio->SetPaused(false);
}

void App::Present(bool last) {
    if (!renderer_) return;
    if (last && !options_.screenshot.empty()) {
        engine::Status saved = engine::Screenshot::Save(renderer_, options_.screenshot);
        if (!saved) engine::log::Error(saved.message());
    }
    SDL_RenderPresent(renderer_);
}

int App::Run() {
    if (!ReadOptions() || !Start()) return 2;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    while (!quit_) {
        // Headless runs read events too: SDL turns SIGINT and SIGTERM into its quit event, and a
        // stopped run must still save and print its summary.
        if (!PumpEvents()) break;
        if (!options_.headless) {
            if (paused_) {
                WaitWhilePaused();
                last = Clock::now();  // resume without a burst of physics steps
                continue;
            }
        }
        float delta = kHeadlessDelta;
        if (!options_.headless) {
            auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        scene_->Frame(delta);
        ++frame;
        const bool lastFrame = Done(frame);
        Present(lastFrame);
        if (lastFrame) break;

        if (!options_.headless && engine::Time::TargetFrameRate() > 0) {
            // Pace to the target when vsync does not (or runs faster).
            auto budget = std::chrono::duration<float>(1.0f / engine::Time::TargetFrameRate());
            auto spent = Clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    scene_->Quit();
    report_.WriteSummary(frame);
    return 0;
}
