// Peak resident memory of the game in a window against a bare SDL window, same video driver and
// renderer (the offscreen driver with SDL's software renderer), at 540 x 960 and 1080 x 1920:
// `jelly --autoplay` for a number of frames in real time (the window paces them) from a fresh data
// folder, and bench_bare_window copying one full-screen texture at the same size.
//
//   bench_window_memory [--frames=N]    frames of windowed autoplay (default 900: 15 s)
//   bench_window_memory --jelly=PATH    another build of the game (to compare builds)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>

#include "benchmarks/common/Figures.h"
#include "benchmarks/game/Child.h"

int main(int argc, char** argv) {
    int frames = 900;
    std::string jelly = JELLY_BINARY;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::max(60, std::atoi(argv[i] + 9));
        if (std::strncmp(argv[i], "--jelly=", 8) == 0) jelly = argv[i] + 8;
    }
    const std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                                       "SDL_AUDIODRIVER=dummy"};
    for (const auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        char scratch[] = "/tmp/jelly-window-memory-XXXXXX";
        if (!::mkdtemp(scratch)) return 1;
        const std::string width = std::to_string(w), height = std::to_string(h);
        const bench::ChildRun game =
            bench::RunChild({jelly, "--autoplay", "--seed", "1", "--frames", std::to_string(frames),
                             "--width", width, "--height", height, "--data-dir", scratch},
                            env, {}, 600);
        std::filesystem::remove_all(scratch);
        const bench::ChildRun bare = bench::RunChild({JELLY_BARE_WINDOW, width, height}, env, {}, 120);
        if (game.exitCode != 0 || bare.exitCode != 0) {
            std::fprintf(stderr, "a run failed (jelly %d, bare window %d)\n%s%s", game.exitCode, bare.exitCode,
                         game.err.c_str(), bare.err.c_str());
            return 1;
        }
        const double g = static_cast<double>(game.peakResidentKiB) / 1024.0;
        const double b = static_cast<double>(bare.peakResidentKiB) / 1024.0;
        std::printf("%s x %s: windowed autoplay of %d frames %.1f MiB, bare SDL window %.1f MiB\n", width.c_str(),
                    height.c_str(), frames, g, b);
        const std::string k = w == 540 ? "" : " 1080x1920";
        bench::Figure("window memory" + k, g, "MiB", 1);
        bench::Figure("bare window memory" + k, b, "MiB", 1);
        bench::Figure("window memory ratio" + k, b > 0 ? g / b : 0.0, "", 2);
    }
    return 0;
}
