// What a frame of the game costs beside its physics. The game runs in this process as the binary
// runs it headless (tests/reliability/GameHarness.h): the autoplay player on the heaviest authored
// level (the one with the most soft-body points), frames of 1/60 s. Per frame: CPU time of the whole
// frame, the time inside the physics (Box2D's step and the soft-body solver), heap allocations.
//
//   bench_frame                    the heaviest level's figures
//   bench_frame --level=N          that level (index from 0) instead
//   bench_frame --frames=N         measured frames (default 1200, after 120 to warm up)
//   bench_frame --trace            also where the allocations of the measured frames come from
//   bench_frame --levels           per authored level: rings, points and the frame figures
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/CpuClock.h"
#include "bench/common/Figures.h"
#include "bench/game/PhysicsProbe.h"
#include "engine/platform/Log.h"
#include "game/flow/LevelDataProvider.h"
#include "tests/reliability/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using reliability::GameHarness;
using reliability::GameSetup;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;

struct Options {
    int level = -1;
    int frames = 1200;
    bool trace = false;
    bool perLevel = false;
};

struct Measured {
    int level = 0;
    int rings = 0;
    int points = 0;
    int frames = 0;
    double frameCpu = 0;  // seconds, all measured frames
    double frameWall = 0;
    double solver = 0;      // Box2D and the soft-body solver
    double physicsCpu = 0;  // the Simulate calls of all services
    int steps = 0;
    std::vector<std::uint64_t> allocations;  // per frame
    int decided = 0;                         // levels won or lost inside the measured frames
};

fs::path Scratch() {
    char dir[] = "/tmp/jelly-frame-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    return dir;
}

int LevelCount() {
    const fs::path data = Scratch();
    int count = 0;
    {
        GameSetup setup;
        setup.dataDir = data;
        GameHarness game(std::move(setup));
        if (!game.Start()) {
            std::fprintf(stderr, "%s\n", game.error().c_str());
            std::exit(1);
        }
        if (LevelDataProvider* p = game.scene().FindObjectOfType<LevelDataProvider>())
            count = p->levelData().Count();
    }
    fs::remove_all(data);
    return count;
}

Measured Measure(int level, int frames, bool trace) {
    const fs::path data = Scratch();
    Measured m;
    m.level = level;
    {
        GameSetup setup;
        setup.dataDir = data;
        setup.level = level;
        setup.autoplay = true;
        GameHarness game(std::move(setup));
        if (!game.Start()) {
            std::fprintf(stderr, "%s\n", game.error().c_str());
            std::exit(1);
        }
        bench::PhysicsProbe& probe = game.scene().Service<bench::PhysicsProbe>();
        game.scene().Service<bench::PhysicsProbeStart>();
        for (int i = 0; i < kWarmFrames; ++i) game.Frame(kFrame);
        m.rings = game.BlobCount();
        m.points = game.BlobPointCount();
        probe.Reset();
        const int decidedBefore = game.report().decided();
        m.allocations.reserve(static_cast<std::size_t>(frames));
        if (trace) bench::StartTrace(65536);
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t before = bench::AllAllocations();
            const double wall = bench::WallSeconds();
            const double cpu = bench::ThreadCpuSeconds();
            game.Frame(kFrame);
            m.frameCpu += bench::ThreadCpuSeconds() - cpu;
            m.frameWall += bench::WallSeconds() - wall;
            m.allocations.push_back(bench::AllAllocations() - before);
        }
        if (trace) bench::StopTrace();
        m.frames = frames;
        m.solver = probe.solverSeconds;
        m.physicsCpu = probe.servicesCpuSeconds;
        m.steps = probe.steps;
        m.decided = game.report().decided() - decidedBefore;
    }
    fs::remove_all(data);
    return m;
}

double Median(std::vector<std::uint64_t> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : static_cast<double>(v[v.size() / 2]);
}

double Mean(const std::vector<std::uint64_t>& v) {
    double sum = 0;
    for (std::uint64_t x : v) sum += static_cast<double>(x);
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

void PrintRow(const Measured& m) {
    std::printf(
        "level %2d: %3d rings %5d points  frame %6.3f ms (cpu %6.3f)  physics %6.3f ms  ratio %5.2f  "
        "allocations median %.0f mean %.1f%s\n",
        m.level + 1, m.rings, m.points, m.frameWall / m.frames * 1e3, m.frameCpu / m.frames * 1e3,
        m.solver / m.frames * 1e3, m.solver > 0 ? m.frameWall / m.solver : 0.0, Median(m.allocations),
        Mean(m.allocations), m.decided ? "  (level decided while measured)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--level=", 8) == 0)
            o.level = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--frames=", 9) == 0)
            o.frames = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--trace") == 0)
            o.trace = true;
        else if (std::strcmp(argv[i], "--levels") == 0)
            o.perLevel = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    // The game's information lines are part of its frame in the binary too, but a terminal full of
    // them hides the figures.
    engine::log::SetEnabled(false);

    int level = o.level;
    if (level < 0 || o.perLevel) {
        // The heaviest level: the most ring points after it settled.
        const int count = LevelCount();
        int mostPoints = -1;
        for (int i = 0; i < count; ++i) {
            const Measured m = Measure(i, o.perLevel ? 600 : 1, false);
            if (o.perLevel) PrintRow(m);
            if (o.level < 0 && m.points > mostPoints) {
                mostPoints = m.points;
                level = i;
            }
        }
    }

    const Measured m = Measure(level, o.frames, o.trace);
    std::printf(
        "\nheadless autoplay on level %d (%d rings, %d points), %d frames of 1/60 s, %d physics steps\n",
        level + 1, m.rings, m.points, m.frames, m.steps);
    PrintRow(m);
    const double n = m.frames;
    bench::Figure("frame time", m.frameWall / n * 1e3, "ms");
    bench::Figure("frame CPU time", m.frameCpu / n * 1e3, "ms");
    bench::Figure("frame physics time", m.solver / n * 1e3, "ms");
    bench::Figure("frame physics services CPU time", m.physicsCpu / n * 1e3, "ms");
    bench::Figure("frame allocations mean", Mean(m.allocations), "", 1);
    bench::Figure("allocations per frame", Median(m.allocations), "", 0);
    // Both on the wall clock of one thread: the solver's profile is timed that way. Pinned to a
    // quiet core the wall clock of a thread is its CPU time.
    bench::Figure("frame overhead ratio", m.solver > 0 ? m.frameWall / m.solver : 0.0);
    if (o.trace) bench::PrintTrace(stdout, 15, 12);
    return 0;
}
