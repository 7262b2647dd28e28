// Start-up of the game, side by side with the floor: from the fork of the process to the return of
// its first SDL_RenderPresent, for `jelly` (its main scene and first level loaded, one frame
// simulated and drawn) and for a minimal SDL program that opens the same window and presents one
// frame. Both run under the offscreen video driver with SDL's software renderer, alternating, and a
// preloaded probe (FirstPresent.cpp) notes the moment and ends the process there.
//
//   bench_startup [--rounds=N]     N runs of each (default 21); medians
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/common/Figures.h"
#include "benchmarks/game/Child.h"

namespace {

namespace fs = std::filesystem;

// Seconds from the fork to the first present, or a negative value when there was none.
double TimeToFirstPresent(const std::vector<std::string>& argv, const fs::path& stamp) {
    fs::remove(stamp);
    const bench::ChildRun run =
        bench::RunChild(argv,
                        {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
                         "LD_PRELOAD=" JELLY_FIRST_PRESENT_PROBE, "JELLY_FIRST_PRESENT=" + stamp.string(),
                         "JELLY_FIRST_PRESENT_EXIT=1"},
                        {}, 60);
    std::ifstream in(stamp);
    long long ns = 0;
    if (run.exitCode != 0 || !(in >> ns)) {
        std::fprintf(stderr, "%s: no frame presented (exit code %d)\n%s", argv[0].c_str(), run.exitCode,
                     run.err.c_str());
        return -1;
    }
    return static_cast<double>(ns) * 1e-9 - run.startedAt;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 21;
    std::string jelly = JELLY_BINARY;  // --jelly=PATH: another build of the game, to compare builds
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
        if (std::strncmp(argv[i], "--jelly=", 8) == 0) jelly = argv[i] + 8;
    }

    char scratch[] = "/tmp/jelly-startup-XXXXXX";
    if (!::mkdtemp(scratch)) return 1;
    const fs::path dir(scratch);
    const fs::path stamp = dir / "first-present";
    const std::vector<std::string> game{jelly, "--data-dir", (dir / "data").string(), "--seed", "1"};
    const std::vector<std::string> floor{JELLY_MINIMAL_STARTUP};

    // One unmeasured run of each: the libraries and files come from the page cache afterwards.
    if (TimeToFirstPresent(game, stamp) < 0 || TimeToFirstPresent(floor, stamp) < 0) return 1;
    std::vector<double> ours, minimal;
    for (int r = 0; r < rounds; ++r) {
        // Alternating which goes first, so that neither always follows the other.
        const bool gameFirst = r % 2 == 0;
        const double a = TimeToFirstPresent(gameFirst ? game : floor, stamp);
        const double b = TimeToFirstPresent(gameFirst ? floor : game, stamp);
        if (a < 0 || b < 0) return 1;
        ours.push_back(gameFirst ? a : b);
        minimal.push_back(gameFirst ? b : a);
    }
    fs::remove_all(dir);

    const double o = Median(ours), m = Median(minimal);
    std::printf("start-up to the first presented frame, offscreen driver, software renderer, %d runs each\n",
                rounds);
    bench::Figure("startup jelly", o * 1e3, "ms", 1);
    bench::Figure("startup jelly fastest", *std::min_element(ours.begin(), ours.end()) * 1e3, "ms", 1);
    bench::Figure("startup minimal SDL", m * 1e3, "ms", 1);
    bench::Figure("startup minimal SDL fastest", *std::min_element(minimal.begin(), minimal.end()) * 1e3,
                  "ms", 1);
    bench::Figure("startup ratio", o / m);
    return 0;
}
