// The smallest SDL page that draws: one triangle fan per frame through SDL_RenderGeometry in
// WebGL. The browser figures measure the game's start against it.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>

namespace {
SDL_Renderer* renderer = nullptr;
int frame = 0;

void DrawFan() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 250, 220, 120, 255);
    SDL_RenderClear(renderer);
    constexpr int kSlices = 32;
    SDL_Vertex v[3 * kSlices];
    const float cx = 270, cy = 480, radius = 150, turn = frame * 0.05f;
    for (int i = 0; i < kSlices; ++i) {
        const float a0 = (i + turn) * 6.2831853f / kSlices, a1 = (i + 1 + turn) * 6.2831853f / kSlices;
        v[3 * i] = {{cx, cy}, {230, 60, 120, 255}, {0, 0}};
        v[3 * i + 1] = {{cx + radius * std::cos(a0), cy + radius * std::sin(a0)}, {130, 90, 230, 255}, {0, 0}};
        v[3 * i + 2] = {{cx + radius * std::cos(a1), cy + radius * std::sin(a1)}, {130, 90, 230, 255}, {0, 0}};
    }
    SDL_RenderGeometry(renderer, nullptr, v, 3 * kSlices, nullptr, 0);
    SDL_RenderPresent(renderer);
    ++frame;
}
}  // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("fan", 0, 0, 540, 960, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    emscripten_set_main_loop(DrawFan, 0, 1);
}
