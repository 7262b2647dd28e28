// Cost of one timer updater pass over many running timers, and the heap allocations it makes
// (none expected: the pass walks its list in place and callbacks run without being copied).
// After the Google Benchmark cases, plain-clock figures at 1,000, 10,000 and 100,000 timers show
// how the pass grows with the count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/CpuClock.h"
#include "benchmarks/common/Figures.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "kit/timers/AmbrelTimer.h"
#include "kit/timers/TimerUpdater.h"

namespace {

using AmbrelGames::AmbrelTimer;
using AmbrelGames::TimerUpdater;

constexpr float kFrame = 1.0f / 60.0f;

// N running timers of the usual mix: every fourth on real time, every third with a rated update,
// all repeating without end so that the pass stays full; callbacks count into one sink.
struct TimerScene {
    explicit TimerScene(int count) {
        engine::Time::Reset();
        scene.CreateGameObject("timers").AddComponent<TimerUpdater>();
        timers.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto timer = AmbrelTimer::Create(0.5f + 0.01f * static_cast<float>(i % 50), 0.1f, -1, true,
                                             i % 3 == 0 ? 0.05f : 0.0f);
            timer->SetTimeScaleIndependent(i % 4 == 0);
            timer->OnUpdate([this] { ++sink; }).OnRepeatStepComplete([this] { sink += 2; });
            timers.push_back(std::move(timer));
        }
        for (int i = 0; i < 3; ++i) scene.Frame(kFrame);  // registrations handled, delays passed
    }
    engine::Scene scene;
    long sink = 0;
    std::vector<std::shared_ptr<AmbrelTimer>> timers;
};

void BM_TimerPass(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::uint64_t atStart = bench::Allocations();
    TimerScene timers(count);
    if (bench::Allocations() == atStart) state.SkipWithError("the allocation counter is not linked in");
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        timers.scene.Frame(kFrame);
        benchmark::DoNotOptimize(timers.sink);
    }
    const std::uint64_t allocations = bench::Allocations() - before;

    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Seconds per timer tick (the inverse of ticks per second).
    state.counters["per_tick"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimerPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A frame of the scene holding the timers: the updater's pass and the frame loop around it.
void Summary() {
    std::printf("\ntimer updater pass, CPU time per frame (best of 5 runs):\n");
    for (int count : {1000, 10000, 100000}) {
        TimerScene timers(count);
        const int frames = std::max(20, 2000000 / count);
        double best = 1e30;
        std::uint64_t allocations = 0;
        for (int run = 0; run < 5; ++run) {
            const std::uint64_t before = bench::AllAllocations();
            const double start = bench::ThreadCpuSeconds();
            for (int f = 0; f < frames; ++f) timers.scene.Frame(kFrame);
            best = std::min(best, (bench::ThreadCpuSeconds() - start) / frames);
            allocations += bench::AllAllocations() - before;
        }
        const std::string k = std::to_string(count / 1000) + "k";
        bench::Figure("timer pass " + k, best * 1e6, "us");
        bench::Figure("timer tick " + k, best * 1e9 / count, "ns per timer");
        bench::Figure("timer allocations per pass " + k, double(allocations) / (5.0 * frames), "", 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
