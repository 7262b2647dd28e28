// One 0.02 s physics step of the closed board turning at 720 deg/s (steadily, and reversing every
// 0.5 s) with 5, 20 and 40 jellies of 16 points. Besides the time per step: its 99th percentile,
// the share spent inside Box2D's own step, and heap allocations per step (operator new and
// malloc, counted around the steps only; both should be 0). The summary figures follow the cases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/Figures.h"
#include "tests/engine/physics2d/softbody/ClosedBoard.h"

namespace engine::soft {
namespace {

using bench::ClosedBoard;
using bench::Drive;

void BM_ClosedBoardStep(benchmark::State& state) {
    const int jellies = int(state.range(0));
    const Drive drive = state.range(1) == 0 ? Drive::Spin : Drive::Reverse;
    ClosedBoard board(jellies);
    // Box2D's share needs the solver's stage clocks, which play leaves off.
    board.soft.SetProfiling(true);
    // Settled for a second, then a second of turning so that the pile is in its working state.
    for (int i = 0; i < 50; ++i) board.Step(Drive::Still);
    for (int i = 0; i < 50; ++i) board.Step(drive);

    std::vector<double> times;
    times.reserve(size_t(state.max_iterations));
    std::uint64_t news = 0;
    std::uint64_t mallocs = 0;
    double box2d = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const std::uint64_t n0 = ::bench::Allocations();
        const std::uint64_t m0 = ::bench::Mallocs();
        const auto t0 = std::chrono::steady_clock::now();
        board.Step(drive);
        const auto t1 = std::chrono::steady_clock::now();
        news += ::bench::Allocations() - n0;
        mallocs += ::bench::Mallocs() - m0;
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        box2d += board.soft.Profile().box2d;
        total += board.soft.Profile().step;
    }
    std::sort(times.begin(), times.end());
    double sum = 0.0;
    for (double t : times) sum += t;
    const double steps = double(times.size());
    state.counters["ms_mean"] = sum / steps;
    state.counters["ms_p99"] = times[std::min(times.size() - 1, size_t(0.99 * steps))];
    state.counters["box2d_share"] = total > 0.0 ? box2d / total : 0.0;
    state.counters["news_per_step"] = double(news) / steps;
    state.counters["mallocs_per_step"] = double(mallocs) / steps;
}

BENCHMARK(BM_ClosedBoardStep)
    ->ArgNames({"jellies", "reversing"})
    ->ArgsProduct({{5, 20, 40}, {0, 1}})
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

// The summary figures: 2,000 steps after the same warm-up, mean and 99th percentile, spinning and
// reversing, with the solver's stage clocks off as in play.
void Summary() {
    for (const Drive drive : {Drive::Spin, Drive::Reverse}) {
        const bool reversing = drive == Drive::Reverse;
        std::printf("\nclosed board %s at 720 deg/s, 16-point jellies, one 0.02 s step:\n",
                    reversing ? "reversing every 0.5 s" : "spinning");
        for (int jellies : {5, 20, 40}) {
            ClosedBoard board(jellies);
            for (int i = 0; i < 50; ++i) board.Step(Drive::Still);
            for (int i = 0; i < 50; ++i) board.Step(drive);
            std::vector<double> times;
            times.reserve(2000);
            const std::uint64_t before = ::bench::AllAllocations();
            for (int i = 0; i < 2000; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                board.Step(drive);
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            const double allocations = double(::bench::AllAllocations() - before) / 2000.0;
            double sum = 0.0;
            for (double t : times) sum += t;
            std::sort(times.begin(), times.end());
            const std::string how = reversing ? " reversing" : "";
            const std::string name = jellies == 40 ? "soft body step" + how
                                                   : "soft body step" + how + " " + std::to_string(jellies) +
                                                         " jellies";
            ::bench::Figure(name, sum / 2000.0, "ms");
            ::bench::Figure("soft body step" + how + " p99 " + std::to_string(jellies) + " jellies", times[1980],
                            "ms");
            if (jellies == 40 && !reversing) ::bench::Figure("soft body allocations per step", allocations, "", 1);
        }
    }
}

}  // namespace
}  // namespace engine::soft

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::soft::Summary();
    return 0;
}
