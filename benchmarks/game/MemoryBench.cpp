// Peak resident memory of a headless autoplay run through every authored level: `jelly --headless
// --autoplay` runs until its report says the last authored level was won (a lost level is replayed,
// so this may take more than one play per level), and the kernel's figure for the largest resident
// set of the process is taken then. Also the simulated frames and CPU time it took.
//
//   bench_memory [--levels=N]     the number of authored levels (default 24)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "benchmarks/common/Figures.h"
#include "benchmarks/game/Child.h"

int main(int argc, char** argv) {
    int levels = 24;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--levels=", 9) == 0) levels = std::max(1, std::atoi(argv[i] + 9));

    char scratch[] = "/tmp/jelly-memory-XXXXXX";
    if (!::mkdtemp(scratch)) return 1;
    const std::string last = "level " + std::to_string(levels) + ": won";
    int decided = 0, won = 0;
    // Enough decisions for every level to be lost a few times over before it is won.
    const bench::ChildRun run = bench::RunChild(
        {JELLY_BINARY, "--headless", "--autoplay", "--seed", "1", "--levels", std::to_string(levels * 20),
         "--data-dir", scratch},
        {"SDL_AUDIODRIVER=dummy"},
        [&](std::string_view line) {
            if (line.rfind("level ", 0) != 0) return false;
            ++decided;
            won += line.find(": won") != std::string_view::npos;
            return line.rfind(last, 0) == 0;
        },
        1800);
    std::filesystem::remove_all(scratch);
    if (won < levels) {
        std::fprintf(stderr, "the autoplay run ended after %d of %d levels (exit code %d)\n%s", won, levels,
                     run.exitCode, run.err.c_str());
        return 1;
    }
    std::printf("headless autoplay of %d authored levels: %d plays\n", levels, decided);
    bench::Figure("autoplay plays", decided, "", 0);
    bench::Figure("autoplay CPU time", run.cpuSeconds, "s", 1);
    bench::Figure("peak memory", static_cast<double>(run.peakResidentKiB) / 1024.0, "MiB", 1);
    return 0;
}
