// Cost of one timer updater pass over many running timers, and the heap allocations it makes
// (none expected: the pass walks its list in place and callbacks run without being copied).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "kit/timers/AmbrelTimer.h"
#include "kit/timers/TimerUpdater.h"

namespace {

using AmbrelGames::AmbrelTimer;
using AmbrelGames::TimerUpdater;

// N running timers of the usual mix: every fourth on real time, every third with a rated update,
// all repeating without end so that the pass stays full; callbacks count into one sink.
void BM_TimerPass(benchmark::State& state) {
    engine::Time::Reset();
    const auto count = static_cast<int>(state.range(0));
    const std::size_t atStart = AllocationCount();
    engine::Scene scene;
    scene.CreateGameObject("timers").AddComponent<TimerUpdater>();
    long sink = 0;
    std::vector<std::shared_ptr<AmbrelTimer>> timers;
    timers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto timer = AmbrelTimer::Create(0.5f + 0.01f * static_cast<float>(i % 50), 0.1f, -1, true,
                                         i % 3 == 0 ? 0.05f : 0.0f);
        timer->SetTimeScaleIndependent(i % 4 == 0);
        timer->OnUpdate([&sink] { ++sink; }).OnRepeatStepComplete([&sink] { sink += 2; });
        timers.push_back(std::move(timer));
    }
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i) scene.Frame(kFrame);  // registrations handled, delays passed

    if (AllocationCount() == atStart) state.SkipWithError("the allocation counter is not linked in");
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        scene.Frame(kFrame);
        benchmark::DoNotOptimize(sink);
    }
    const std::size_t allocations = AllocationCount() - before;

    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Seconds per timer tick (the inverse of ticks per second).
    state.counters["per_tick"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimerPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
