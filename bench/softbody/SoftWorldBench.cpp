// One 0.02 s physics step of the closed board turning at 720 deg/s (steadily, and reversing every
// 0.5 s) with 5, 20 and 40 jellies of 16 points. Besides the time per step: its 99th percentile,
// the share spent inside Box2D's own step, and heap allocations per step (operator new and
// malloc, counted around the steps only; both should be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

#include "tests/engine/physics2d/softbody/ClosedBoard.h"

namespace {

long g_news = 0;
long g_mallocs = 0;

}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

// Box2D allocates with malloc: counted too, so that its block allocator is seen to settle.
void* malloc(size_t n) {
    ++g_mallocs;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t s) {
    ++g_mallocs;
    return __libc_calloc(n, s);
}
void* realloc(void* p, size_t n) {
    ++g_mallocs;
    return __libc_realloc(p, n);
}
}

void* operator new(size_t n) {
    ++g_news;
    if (void* p = __libc_malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}

namespace engine::soft {
namespace {

using bench::ClosedBoard;
using bench::Drive;

void BM_ClosedBoardStep(benchmark::State& state) {
    const int jellies = int(state.range(0));
    const Drive drive = state.range(1) == 0 ? Drive::Spin : Drive::Reverse;
    ClosedBoard board(jellies);
    // Settled for a second, then a second of turning so that the pile is in its working state.
    for (int i = 0; i < 50; ++i) board.Step(Drive::Still);
    for (int i = 0; i < 50; ++i) board.Step(drive);

    std::vector<double> times;
    times.reserve(size_t(state.max_iterations));
    long news = 0;
    long mallocs = 0;
    double box2d = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const long n0 = g_news;
        const long m0 = g_mallocs;
        const auto t0 = std::chrono::steady_clock::now();
        board.Step(drive);
        const auto t1 = std::chrono::steady_clock::now();
        news += g_news - n0;
        mallocs += g_mallocs - m0;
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

}  // namespace
}  // namespace engine::soft

BENCHMARK_MAIN();
