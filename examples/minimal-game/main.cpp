// The minimal game: one scene file, the engine's services and the kit's components, in a window
// or headless.
//
//   minimal-game [--headless] [--frames N]
//
// It exits with 0 once its meter is charged, 1 when the frames ran out first, and 2 when the
// scene file cannot be used.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ChargeMeter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "kit/timers/KitTimersComponents.h"
#include "kit/ui/KitUiComponents.h"

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "minimal-game: cannot start the video system: %s\n", SDL_GetError());
            return 2;
        }
        window = SDL_CreateWindow("Minimal game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "minimal-game: cannot open a window: %s\n", SDL_GetError());
            return 2;
        }
    }

    // Every component type the scene file names.
    engine::ComponentRegistry registry;
    registry.Add<engine::Camera>();
    engine::RegisterUiComponents(registry);
    RegisterKitTimersComponents(registry);
    RegisterKitUiComponents(registry);
    registry.Add<ChargeMeter>();
    registry.Add<engine::SpriteRenderer>();
    engine::ProceduralArt::RegisterDefaults();

    // The library outlives the scene, whose fields refer to its assets.
    engine::AssetLibrary assets(MINIMAL_GAME_ASSETS, registry);
    engine::Scene scene;
    scene.MakeActive();
    engine::Screen::SetSize(540, 960);
    if (renderer) {
        scene.Service<engine::RenderService>().SetRenderer(renderer);
        scene.Service<engine::InputService>().AttachWindow(window);
    } else {
        scene.Service<engine::InputService>().SetScreenSize(540, 960);
    }
    const engine::LoadResult loaded = assets.Load("scene.json", scene);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 2;
    }
    const ChargeMeter* meter = scene.FindObjectOfType<ChargeMeter>();

    int code = 1;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) frames = 0;
        scene.Frame(1.0f / 60.0f);
        if (renderer) SDL_RenderPresent(renderer);
        if (meter && meter->charged()) {
            code = 0;
            if (headless) break;  // a window stays open until its frames are up
        }
    }
    scene.Quit();
    std::printf("minimal-game: %s after %d ticks\n", code == 0 ? "charged" : "not charged", meter ? meter->ticks() : 0);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
