// What a frame of the game costs beside its physics. The game runs in this process as the binary
// runs it headless (tests/reliability/GameHarness.h): the autoplay player on the heaviest authored
// level (the one with the most soft-body points), frames of 1/60 s, each play measured from its
// warm-up to the frame that decides it, plays repeated until enough frames were seen. Per frame:
// the whole frame's time, the time inside the physics (Box2D's step and the soft-body solver), and
// heap allocations. The autoplay player's own turn (its planning, which may rehearse moves in a
// scratch copy of the level) stands in for a finger and is timed and counted apart.
//
//   bench_frame                    the heaviest level's figures
//   bench_frame --level=N          that level (index from 0) instead
//   bench_frame --frames=N         measured frames (default 1200)
//   bench_frame --trace            also where the allocations of the measured frames come from
//   bench_frame --levels           first a row for every authored level
//   bench_frame --scale            then 5, 40 and 160 jellies on a board made to hold them
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/CpuClock.h"
#include "benchmarks/common/Figures.h"
#include "benchmarks/game/PhysicsProbe.h"
#include "benchmarks/game/PlayerProbe.h"
#include "benchmarks/game/ScaledLevel.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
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
    bool scale = false;
};

struct Measured {
    int level = 0;
    int rings = 0;
    int points = 0;
    int frames = 0;
    int plays = 0;
    double frameCpu = 0;  // seconds, all measured frames, the autoplay player's turn left out
    double frameWall = 0;
    double playerCpu = 0;  // the autoplay player's turns
    double playerWall = 0;
    double solver = 0;      // the physics services' Simulate calls, wall clock
    double solverCpu = 0;   // the same, CPU time
    double physicsCpu = 0;  // the Simulate calls of all services
    int steps = 0;
    std::vector<std::uint64_t> allocations;  // per frame, the player's left out
    std::uint64_t playerAllocations = 0;
    std::vector<std::pair<int, int>> traced;  // per frame, its allocations' places in the trace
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

// What to measure: a level of the game's list (from its start, as many plays as it takes), played by
// the autoplay player or turned by a BoardSpinner.
struct Spec {
    int level = 0;
    int frames = 1200;
    bool trace = false;
    std::string scene;  // empty: the game's main scene
    bool spin = false;  // a steady turn in place of the player
    // Collect, sort and batch every frame as a window does (at 540 x 960), with nothing to draw to.
    bool render = false;
    // Measure every frame, popups and level switches too, after one level was decided.
    bool wholeRun = false;
};

// Plays of the level from its start until `frames` frames were measured: each play is measured from
// its warm-up to the frame that decides it (what follows is a popup, then another level).
Measured Measure(const Spec& spec) {
    const int level = spec.level, frames = spec.frames;
    const bool trace = spec.trace;
    Measured m;
    m.level = level;
    m.allocations.reserve(static_cast<std::size_t>(frames));
    if (trace) {
        bench::StartTrace(65536);
        bench::StopTrace();
    }
    for (std::uint64_t seed = 1; m.frames < frames && m.plays < 50; ++seed) {
        const fs::path data = Scratch();
        {
            GameSetup setup;
            setup.dataDir = data;
            setup.level = level;
            setup.autoplay = !spec.spin;
            setup.seed = seed;
            if (!spec.scene.empty()) setup.scene = spec.scene;
            GameHarness game(std::move(setup));
            if (!game.Start()) {
                std::fprintf(stderr, "%s\n", game.error().c_str());
                std::exit(1);
            }
            bench::PhysicsProbe& physics = game.scene().Service<bench::PhysicsProbe>();
            game.scene().Service<bench::PhysicsProbeStart>();
            bench::PlayerProbe& player = game.scene().Service<bench::PlayerProbe>();
            game.scene().Service<bench::PlayerProbeStart>();
            if (spec.spin) game.scene().Service<bench::BoardSpinner>();
            if (spec.render) {
                engine::Screen::SetSize(540, 960);
                game.scene().Service<engine::RenderService>().SetRecordHeadless(true);
            }
            for (int i = 0; i < kWarmFrames && game.report().decided() == 0; ++i) {
                game.Frame(kFrame);
                // The level as authored: loaded in the first frame, before play can pop anything.
                if (i == 1 && m.plays == 0) {
                    m.rings = game.BlobCount();
                    m.points = game.BlobPointCount();
                }
            }
            if (spec.wholeRun) {
                // Warm: one level played to its end, its popup and the switch to the next.
                while (game.report().decided() < 2) game.Frame(kFrame);
            }
            if (trace) bench::ContinueTrace();
            ++m.plays;
            physics.Reset();
            player.Reset();
            while (m.frames < frames && (spec.wholeRun || game.report().decided() == 0)) {
                const std::uint64_t before = bench::AllAllocations();
                const std::uint64_t playerBefore = player.allocations;
                const double playerWall = player.seconds, playerCpu = player.cpuSeconds;
                const double wall = bench::WallSeconds();
                const double cpu = bench::ThreadCpuSeconds();
                const int tracedBefore = bench::TracedSoFar();
                game.Frame(kFrame);
                if (trace) m.traced.emplace_back(tracedBefore, bench::TracedSoFar());
                m.frameCpu += bench::ThreadCpuSeconds() - cpu - (player.cpuSeconds - playerCpu);
                m.frameWall += bench::WallSeconds() - wall - (player.seconds - playerWall);
                const std::uint64_t byPlayer = player.allocations - playerBefore;
                m.allocations.push_back(bench::AllAllocations() - before - byPlayer);
                ++m.frames;
            }
            m.solver += physics.solverSeconds;
            m.solverCpu += physics.solverCpuSeconds;
            m.physicsCpu += physics.servicesCpuSeconds;
            m.steps += physics.steps;
            m.playerCpu += player.cpuSeconds;
            m.playerWall += player.seconds;
            m.playerAllocations += player.allocations;
            if (trace) bench::StopTrace();
        }
        fs::remove_all(data);
    }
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
    const double n = std::max(1, m.frames);
    std::printf(
        "level %2d: %3d rings %4d points  %4d frames in %2d plays  frame %6.3f ms  physics %6.3f ms  "
        "ratio %5.2f  player %6.3f ms  allocations median %.0f mean %.1f  (CPU time)\n",
        m.level + 1, m.rings, m.points, m.frames, m.plays, m.frameCpu / n * 1e3, m.solverCpu / n * 1e3,
        m.solverCpu > 0 ? m.frameCpu / m.solverCpu : 0.0, m.playerCpu / n * 1e3, Median(m.allocations),
        Mean(m.allocations));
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
        else if (std::strcmp(argv[i], "--scale") == 0)
            o.scale = true;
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
        // The heaviest level: the most ring points as authored.
        const int count = LevelCount();
        int mostPoints = -1;
        for (int i = 0; i < count; ++i) {
            Spec spec;
            spec.level = i;
            spec.frames = o.perLevel ? 300 : 1;
            const Measured m = Measure(spec);
            if (o.perLevel) PrintRow(m);
            if (o.level < 0 && m.points > mostPoints) {
                mostPoints = m.points;
                level = i;
            }
        }
    }

    Spec heaviest;
    heaviest.level = level;
    heaviest.frames = o.frames;
    heaviest.trace = o.trace;
    heaviest.render = true;
    const Measured m = Measure(heaviest);
    Spec headless = heaviest;
    headless.render = false;
    headless.trace = false;
    const Measured bare = Measure(headless);
    engine::Screen::Reset();
    std::printf(
        "\nautoplay on level %d (%d rings, %d points): %d frames of 1/60 s in %d plays, %d physics steps\n",
        level + 1, m.rings, m.points, m.frames, m.plays, m.steps);
    std::printf("with render preparation (540 x 960, collected, sorted and batched):\n");
    PrintRow(m);
    std::printf("headless (nothing collected):\n");
    PrintRow(bare);
    const double n = std::max(1, m.frames);
    bench::Figure("frame time", m.frameWall / n * 1e3, "ms");
    bench::Figure("frame CPU time", m.frameCpu / n * 1e3, "ms");
    bench::Figure("frame CPU time headless", bare.frameCpu / std::max(1, bare.frames) * 1e3, "ms");
    bench::Figure("frame physics services time", m.solver / n * 1e3, "ms");
    bench::Figure("frame physics CPU time", m.solverCpu / n * 1e3, "ms");
    bench::Figure("frame physics services CPU time", m.physicsCpu / n * 1e3, "ms");
    bench::Figure("frame autoplay player time", m.playerWall / n * 1e3, "ms");
    bench::Figure("frame allocations mean", Mean(m.allocations), "", 1);
    bench::Figure("frame autoplay player allocations mean", static_cast<double>(m.playerAllocations) / n, "",
                  1);
    bench::Figure("allocations per frame", Median(m.allocations), "", 0);
    bench::Figure("frame overhead ratio with the autoplay player",
                  m.solverCpu > 0 ? (m.frameCpu + m.playerCpu) / m.solverCpu : 0.0);
    bench::Figure("frame overhead ratio wall clock", m.solver > 0 ? m.frameWall / m.solver : 0.0);
    // Both in CPU time of the one thread: on a busy machine the wall clock also counts the time the
    // thread waited for a core, more of it in the longer of the two.
    bench::Figure("frame overhead ratio", m.solverCpu > 0 ? m.frameCpu / m.solverCpu : 0.0);
    bench::Figure("frame overhead ratio headless", bare.solverCpu > 0 ? bare.frameCpu / bare.solverCpu : 0.0);

    // Allocations over whole levels: play, the popup, Next and the next level's copy.
    Spec whole;
    whole.level = level;
    whole.frames = 1500;
    whole.render = true;
    whole.wholeRun = true;
    const Measured w = Measure(whole);
    engine::Screen::Reset();
    std::printf("\nevery frame from the end of a first level on (popups, level switches), %d frames:\n", w.frames);
    PrintRow(w);
    bench::Figure("allocations per frame mean over levels", Mean(w.allocations), "", 2);
    if (o.scale) {
        // The same frame with more and more jellies on a board turned at 180 deg/s.
        std::printf(
            "\nhow the frame grows with the jellies: a closed board turned at 180 deg/s, no thorns\n");
        for (int jellies : {5, 40, 160}) {
            const fs::path folder = Scratch();
            Spec scaled;
            scaled.scene = bench::WriteScaledLevel(folder, jellies).string();
            scaled.frames = std::max(120, o.frames / 2);
            scaled.spin = true;
            const Measured s = Measure(scaled);
            fs::remove_all(folder);
            PrintRow(s);
            const std::string k = " " + std::to_string(jellies) + " jellies";
            const double frames = std::max(1, s.frames);
            bench::Figure("frame CPU time" + k, s.frameCpu / frames * 1e3, "ms");
            bench::Figure("frame physics CPU time" + k, s.solverCpu / frames * 1e3, "ms");
            bench::Figure("frame overhead ratio" + k, s.solverCpu > 0 ? s.frameCpu / s.solverCpu : 0.0);
            bench::Figure("allocations per frame" + k, Median(s.allocations), "", 0);
        }
    }
    if (o.trace) {
        // Frames that pop a jelly make and destroy objects; the steady ones should make nothing.
        std::vector<int> histogram(6, 0);
        std::vector<std::pair<int, int>> steady;
        const double median = Median(m.allocations);
        for (std::size_t i = 0; i < m.allocations.size(); ++i) {
            ++histogram[std::min<std::size_t>(5, m.allocations[i])];
            if (static_cast<double>(m.allocations[i]) <= std::max(1.0, median)) steady.push_back(m.traced[i]);
        }
        std::printf("\nframes by allocations: 0: %d, 1: %d, 2: %d, 3: %d, 4: %d, more: %d\n", histogram[0],
                    histogram[1], histogram[2], histogram[3], histogram[4], histogram[5]);
        std::printf("\nin the %zu frames with at most %.0f (the steady ones): ", steady.size(),
                    std::max(1.0, median));
        bench::PrintTrace(stdout, 15, 12, &steady);
        std::printf("\nin all measured frames: ");
        bench::PrintTrace(stdout, 15, 12);
    }
    return 0;
}
