// Stepping and making float tweens, side by side with the tweeny library doing the same work:
// N tweens of a float from 0 to 1 with out-quad, one frame at a time. Heap allocations are
// counted with a global operator new and reported per frame and per tween made.
//
// Before measuring, the two out-quad curves are checked against each other at 11 points; the
// run stops if they differ by more than 1e-5.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/Figures.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Scene;
using engine::Transform;
using engine::Vec3;
using engine::tween::Ease;
using engine::tween::Sequence;
using engine::tween::Tween;
using engine::tween::Tweens;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 3600.0f;            // seconds: no tween ends while it is measured
constexpr std::uint32_t kLongMs = 3600000;  // the same hour in tweeny's milliseconds
constexpr std::int32_t kFrameMs = 16;

// Our side: n running tweens in a warm manager.
struct Ours {
    explicit Ours(int n) : values(static_cast<std::size_t>(n), 0.0f) {
        tweens.Reserve(static_cast<std::uint32_t>(n));
        for (float& v : values) tweens.To(&v, 1.0f, kLong).SetEase(Ease::OutQuad);
        tweens.Update(kFrame);  // every tween starts: reads its start value
    }
    std::vector<float> values;
    Tweens tweens;
};

// tweeny's side: n tweens, each stepped and its value stored, as a game would use it.
struct Tweeny {
    explicit Tweeny(int n) : values(static_cast<std::size_t>(n), 0.0f) {
        all.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            all.push_back(tweeny::from(0.0f).to(1.0f).during(kLongMs).via(tweeny::easing::quadraticOut));
    }
    void Step() {
        for (std::size_t i = 0; i < all.size(); ++i) values[i] = all[i].step(kFrameMs);
    }
    std::vector<float> values;
    std::vector<tweeny::tween<float>> all;
};

void PerTween(benchmark::State& state, double perIteration) {
    state.counters["ns_per_tween"] = benchmark::Counter(
        perIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OursUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Ours ours(n);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        ours.tweens.Update(kFrame);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(ours.values.data());
        benchmark::ClobberMemory();
    }
    PerTween(state, n);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OursUpdate)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_TweenyUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Tweeny tweeny(n);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        tweeny.Step();
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(tweeny.values.data());
        benchmark::ClobberMemory();
    }
    PerTween(state, n);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenyUpdate)->Arg(1000)->Arg(10000)->Arg(100000);

// Making n tweens in a warm manager (the pools already hold n), with a callback each or as
// pairs in sequences; the tweens are dropped outside the measured time.
enum class Made { Plain, WithCallback, InSequences };

void MakeRound(Tweens& tweens, std::vector<float>& values, Made made) {
    const std::size_t n = values.size();
    switch (made) {
        case Made::Plain:
            for (std::size_t i = 0; i < n; ++i) tweens.To(&values[i], 1.0f, 1.0f).SetEase(Ease::OutQuad);
            break;
        case Made::WithCallback:
            for (std::size_t i = 0; i < n; ++i) {
                float* v = &values[i];
                tweens.To(v, 1.0f, 1.0f).OnComplete([v] { *v = 0; });
            }
            break;
        case Made::InSequences:
            for (std::size_t i = 0; i + 1 < n; i += 2) {
                Sequence s = tweens.NewSequence();
                s.Append(tweens.To(&values[i], 1.0f, 1.0f)).Join(tweens.To(&values[i + 1], 1.0f, 0.5f));
            }
            break;
    }
}

void BM_OursCreate(benchmark::State& state, Made made) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
    Tweens tweens;
    tweens.Reserve(static_cast<std::uint32_t>(n) * 2, static_cast<std::uint32_t>(n));
    // Warm-up round: sequences keep the room their items took.
    MakeRound(tweens, values, made);
    tweens.KillAll();
    tweens.Update(0);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        MakeRound(tweens, values, made);
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        tweens.KillAll();
        tweens.Update(0);
        state.ResumeTiming();
    }
    PerTween(state, n);
    state.counters["allocs_per_tween"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * n);
}
BENCHMARK_CAPTURE(BM_OursCreate, plain, Made::Plain)->Arg(10000);
BENCHMARK_CAPTURE(BM_OursCreate, with_callback, Made::WithCallback)->Arg(10000);
BENCHMARK_CAPTURE(BM_OursCreate, in_sequences, Made::InSequences)->Arg(10000);

void BM_TweenyCreate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<tweeny::tween<float>> all;
    all.reserve(static_cast<std::size_t>(n));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        for (int i = 0; i < n; ++i)
            all.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        all.clear();
        state.ResumeTiming();
    }
    PerTween(state, n);
    state.counters["allocs_per_tween"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * n);
}
BENCHMARK(BM_TweenyCreate)->Arg(10000);

// What a game mostly runs: transform moves, through their accessor and the life-link check.
void BM_OursTransformMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    Tweens& tweens = Tweens::Of(scene);
    tweens.Reserve(static_cast<std::uint32_t>(n));
    for (int i = 0; i < n; ++i) tweens.LocalMove(scene.CreateGameObject().transform(), Vec3{1, 2, 3}, kLong);
    tweens.Update(kFrame);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        tweens.Update(kFrame);
        allocations += bench::Allocations() - before;
        benchmark::ClobberMemory();
    }
    PerTween(state, n);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OursTransformMove)->Arg(10000);

// Both libraries must draw the same out-quad curve, or the race means nothing.
bool CurvesAgree() {
    bool agree = true;
    std::printf("out-quad at 11 points (ours, tweeny):\n");
    for (int k = 0; k <= 10; ++k) {
        const float p = static_cast<float>(k) / 10.0f;
        auto theirs = tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut);
        const float want = theirs.peek(p);
        // Ours through both step paths: the first step starts the tween, the second is the fast one.
        Tweens tweens;
        float x = 0;
        tweens.To(&x, 1.0f, 1.0f).SetEase(Ease::OutQuad);
        tweens.Update(p / 2);
        tweens.Update(p / 2);
        const bool same = std::fabs(x - want) <= 1e-5f;
        agree = agree && same;
        std::printf("  %.1f  %.7f  %.7f%s\n", p, x, want, same ? "" : "  DIFFERENT");
    }
    return agree;
}

// Plain-clock races for the summary lines: best of several runs of a few hundred frames each, at
// 1,000, 10,000 and 100,000 tweens. The 10,000 race gives the ratio.
double BestNsPerTween(int tweens, auto&& frame) {
    const int frames = std::max(20, 2000000 / tweens);
    double fastest = 1e30;
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) frame();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count() / (static_cast<double>(frames) * tweens));
    }
    return fastest;
}

void Summary() {
    std::printf("\nfloat tweens, out-quad, one frame, ns per tween:\n");
    double ratio = 0;
    for (int n : {1000, 10000, 100000}) {
        Ours ours(n);
        Tweeny tweeny(n);
        // Side by side, alternating, so that both see the same machine state.
        double oursNs = 1e30, tweenyNs = 1e30;
        for (int round = 0; round < 3; ++round) {
            oursNs = std::min(oursNs, BestNsPerTween(n, [&] {
                                  ours.tweens.Update(kFrame);
                                  benchmark::ClobberMemory();
                              }));
            tweenyNs = std::min(tweenyNs, BestNsPerTween(n, [&] {
                                    tweeny.Step();
                                    benchmark::ClobberMemory();
                                }));
        }
        const std::string k = std::to_string(n / 1000) + "k";
        bench::Figure("tween update ours " + k, oursNs, "ns per tween");
        bench::Figure("tween update tweeny " + k, tweenyNs, "ns per tween");
        if (n == 10000) {
            ratio = oursNs / tweenyNs;
            const std::uint64_t before = bench::AllAllocations();
            for (int f = 0; f < 100; ++f) ours.tweens.Update(kFrame);
            bench::Figure("tween allocations per frame 10k", double(bench::AllAllocations() - before) / 100,
                          "", 1);
        }
    }
    // Tweens made in a warm manager, plain, with callbacks and in sequences, as the game makes them.
    {
        constexpr int kMade = 10000;
        std::vector<float> values(kMade, 0.0f);
        Tweens tweens;
        tweens.Reserve(kMade * 2, kMade);
        std::uint64_t allocations = 0;
        for (Made made : {Made::Plain, Made::WithCallback, Made::InSequences}) {
            MakeRound(tweens, values, made);  // warm-up: sequences keep the room their items took
            tweens.KillAll();
            tweens.Update(0);
            const std::uint64_t before = bench::AllAllocations();
            MakeRound(tweens, values, made);
            allocations += bench::AllAllocations() - before;
            tweens.KillAll();
            tweens.Update(0);
        }
        bench::Figure("tween allocations per tween made", double(allocations) / (3.0 * kMade), "", 1);
    }
    bench::Figure("tween speed ratio", ratio);
}

}  // namespace

int main(int argc, char** argv) {
    if (!CurvesAgree()) {
        std::fprintf(stderr, "the two out-quad curves differ; not measuring\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
