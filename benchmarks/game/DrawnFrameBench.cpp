// What a real frame of the game costs to draw, and how much of the screen it paints. The game runs
// in this process as the binary runs it (tests/reliability/GameHarness.h) with the autoplay
// player; mid-play on level 1 and on level 24 one frame is recorded as the render service collects
// it for a window. Then:
// - overdraw: the pixels the frame's fills and triangles cover over the screen's pixels;
// - drawn frame ratio: playing the recorded level-24 frame back through SDL's software renderer,
//   over a bare SDL program's frame that copies one full-screen texture through the same renderer
//   (interleaved rounds, medians), at 540 x 960 and 1080 x 1920;
// - where the drawn frame's time goes: each batch of the frame drawn alone, summed by texture.
//
//   bench_drawn_frame                  the figures
//   bench_drawn_frame --rounds=N       rounds of the side-by-side timing (default 15)
//   bench_drawn_frame --shot=DIR       also save each recorded frame as DIR/level<N>-<W>x<H>.png
//   bench_drawn_frame --parts=FILE     write the per-texture split as "name<TAB>ms" lines
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/common/Figures.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawCoverage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "tests/reliability/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using reliability::GameHarness;
using reliability::GameSetup;

constexpr float kFrame = 1.0f / 60.0f;
// Into play far enough for the jellies to be tumbling on the turning board.
constexpr int kMidPlayFrames = 150;

struct Target {
    Target(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// One batch of `list` alone, as the device would play it inside the whole frame.
DrawList OneBatch(const DrawList& list, const DrawList::Batch& b) {
    DrawList one;
    one.Reset(list.targetWidth(), list.targetHeight());
    const float h = float(list.targetHeight());
    if (b.clipped)
        one.PushClip(Rect{float(b.clip.x), h - float(b.clip.y + b.clip.h), float(b.clip.w), float(b.clip.h)});
    if (b.kind == DrawList::Kind::Fill) {
        const SDL_Rect& r = b.fillRect;
        one.Fill(Rect{float(r.x), h - float(r.y + r.h), float(r.w), float(r.h)},
                 Color{b.fillColor.r / 255.0f, b.fillColor.g / 255.0f, b.fillColor.b / 255.0f,
                       b.fillColor.a / 255.0f});
    } else if (b.indexCount > 0) {
        const DrawList::Writer w = one.Allocate(b.texture, b.blend, b.vertexCount, b.indexCount);
        std::copy_n(list.vertices().data() + b.firstVertex, b.vertexCount, w.vertices);
        for (int i = 0; i < b.indexCount; ++i) w.indices[i] = list.indices()[std::size_t(b.firstIndex + i)] + w.base;
    }
    return one;
}

// The frame as a window collects it at this screen size: valid until the next frame (text
// textures may be remade for a new size).
DrawList RecordFrame(GameHarness& game, int w, int h) {
    RenderService& render = game.scene().Service<RenderService>();
    render.SetRecordHeadless(true);
    Screen::SetSize(w, h);
    game.Frame(kFrame);
    render.SetRecordHeadless(false);
    return render.drawList();
}

struct Options {
    int rounds = 15;
    std::string shots;
    std::string parts;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            o.rounds = std::max(3, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--shot=", 7) == 0)
            o.shots = argv[i] + 7;
        else if (std::strncmp(argv[i], "--parts=", 8) == 0)
            o.parts = argv[i] + 8;
        else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    engine::log::SetEnabled(false);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<std::pair<int, int>> sizes{{540, 960}, {1080, 1920}};
    char scratch[] = "/tmp/jelly-drawn-XXXXXX";
    if (!::mkdtemp(scratch)) return 1;

    for (int level : {1, 24}) {
        GameSetup setup;
        setup.dataDir = scratch;
        setup.level = level - 1;
        setup.autoplay = true;
        GameHarness game(std::move(setup));
        if (!game.Start()) {
            std::fprintf(stderr, "%s\n", game.error().c_str());
            return 1;
        }
        for (int i = 0; i < kMidPlayFrames && game.report().decided() == 0; ++i) game.Frame(kFrame);
        const std::string tag = "level " + std::to_string(level);
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            const auto [w, h] = sizes[s];
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            const DrawList list = RecordFrame(game, w, h);
            const double overdraw = Overdraw(list);
            std::printf("%s at %s: %zu batches, %d triangles, overdraw %.2f\n", tag.c_str(), size.c_str(),
                        list.batches().size(), list.triangleCount(), overdraw);
            if (s == 0) {
                bench::Figure("overdraw " + tag, overdraw, "", 2);
                if (level == 24) bench::Figure("overdraw", overdraw, "", 2);
            }
            Target target(w, h);
            RenderDevice device(target.renderer);
            device.Execute(list);  // uploads every texture once, as the first frame of a level does
            if (!o.shots.empty()) {
                fs::create_directories(o.shots);
                const std::string path = o.shots + "/level" + std::to_string(level) + "-" + size + ".png";
                if (!Screenshot::Save(target.renderer, path).ok()) std::fprintf(stderr, "cannot save %s\n", path.c_str());
            }
            if (level != 24) continue;

            // The bare program: one full-screen texture copied, the least a drawn frame costs.
            SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0xC4, 0xB2, 0xFF, 0xFF));
            SDL_Texture* full = SDL_CreateTextureFromSurface(target.renderer, picture);
            SDL_FreeSurface(picture);
            const int perRound = w > 600 ? 3 : 8;
            std::vector<double> game, bare;
            for (int r = 0; r < o.rounds; ++r) {
                double t0 = Seconds();
                for (int k = 0; k < perRound; ++k) device.Execute(list);
                game.push_back((Seconds() - t0) / perRound);
                t0 = Seconds();
                for (int k = 0; k < perRound; ++k) SDL_RenderCopy(target.renderer, full, nullptr, nullptr);
                bare.push_back((Seconds() - t0) / perRound);
            }
            SDL_DestroyTexture(full);
            const double g = Median(game), b = Median(bare);
            const std::string k = s == 0 ? "" : " " + size;
            bench::Figure("drawn frame level 24" + (s == 0 ? std::string(" 540x960") : k), g * 1e3, "ms");
            bench::Figure("drawn frame bare SDL copy" + (s == 0 ? std::string(" 540x960") : k), b * 1e3, "ms");
            bench::Figure("drawn frame ratio" + k, b > 0 ? g / b : 0.0, "", 2);

            if (s == 0) {
                // Where the time goes: every batch alone, summed by what it draws.
                std::map<std::string, double> byName, coverByName;
                double sum = 0;
                for (const DrawList::Batch& batch : list.batches()) {
                    const DrawList one = OneBatch(list, batch);
                    std::vector<double> t;
                    for (int r = 0; r < 5; ++r) {
                        const double t0 = Seconds();
                        device.Execute(one);
                        t.push_back(Seconds() - t0);
                    }
                    const double ms = Median(t) * 1e3;
                    std::string name = batch.kind == DrawList::Kind::Fill ? "camera clear"
                                       : batch.texture && !batch.texture->name().empty() ? batch.texture->name()
                                       : batch.texture                                   ? "text and other unnamed"
                                                                                         : "untextured";
                    byName[name] += ms;
                    coverByName[name] += Overdraw(one);
                    sum += ms;
                }
                std::vector<std::pair<double, std::string>> parts;
                for (const auto& [name, ms] : byName) parts.emplace_back(ms, name);
                std::sort(parts.rbegin(), parts.rend());
                std::printf("\nlevel 24 at 540x960, each batch drawn alone (sum %.2f ms):\n", sum);
                FILE* out = o.parts.empty() ? nullptr : std::fopen(o.parts.c_str(), "w");
                for (const auto& [ms, name] : parts) {
                    std::printf("  %-28s %7.3f ms  %5.1f %%  covers %.2f screens\n", name.c_str(), ms,
                                sum > 0 ? ms / sum * 100 : 0.0, coverByName[name]);
                    if (out) std::fprintf(out, "%s\t%.4f\n", name.c_str(), ms);
                }
                if (out) std::fclose(out);
            }
        }
    }
    fs::remove_all(scratch);
    Screen::Reset();
    SDL_Quit();
    return 0;
}
