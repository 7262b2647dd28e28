/*
 * Each replaced allocation function bumps a counter, offers the call to Record and passes it on to
 * the C library. The operator new forms go to __libc_malloc or aligned_alloc instead of the malloc
 * defined here, so one allocation never lands in both totals. While a trace runs, Record claims
 * numbered slots in one buffer, and PrintTrace later groups those slots by call path. StartTrace
 * has to come first, since it creates the buffer and sets the limit; the on and pause switches
 * belong to the calling thread, while counters and slots are shared by the process.
 */
#include "benchmarks/common/AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

// Kept in a file of its own: a compiler that sees operator new and free in one unit warns about a
// mismatch that is not there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {

// Constant-initialised, so they already work for allocations made by static constructors before
// main.
std::atomic<std::uint64_t> g_news{0};
std::atomic<std::uint64_t> g_mallocs{0};

constexpr int kMaxDepth = 24;
struct Stack {
    void* frames[kMaxDepth];
    int depth;
};
// Fixed room, filled while tracing: recording must not allocate itself.
Stack* g_stacks = nullptr;
// Zero until StartTrace, which makes Record turn every slot away while there is no buffer.
std::atomic<int> g_traceLimit{0};
std::atomic<int> g_traced{0};
thread_local bool t_inTrace = false;
thread_local bool t_tracing = false;
thread_local bool t_paused = false;

// The slot is claimed before the limit is checked, so g_traced can run past g_traceLimit; readers
// take the smaller of the two. t_inTrace stops an allocation made by backtrace itself from coming
// back in here and recursing.
void Record() {
    if (!t_tracing || t_paused || t_inTrace) return;
    const int slot = g_traced.fetch_add(1, std::memory_order_relaxed);
    if (slot >= g_traceLimit.load(std::memory_order_relaxed)) return;
    t_inTrace = true;
    g_stacks[slot].depth = backtrace(g_stacks[slot].frames, kMaxDepth);
    t_inTrace = false;
}

// A request for 0 bytes becomes 1, because operator new must return a distinct non-null pointer
// even then. Null is passed through on failure, and the callers decide whether to throw.
void* CountedNew(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    Record();
    return __libc_malloc(size ? size : 1);
}

void* CountedAlignedNew(std::size_t size, std::align_val_t align) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    Record();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20
    // bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// Turns a return address into readable text. Without a symbol for it, the result is the module's
// file name, or "?", followed by the raw address.
std::string Name(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_sname) {
        char text[32];
        std::snprintf(text, sizeof text, "%p", address);
        return std::string(info.dli_fname ? info.dli_fname : "?") + " " + text;
    }
    int status = 0;
    // Plain C names such as main do not demangle; status is then non-zero and the symbol is used
    // as it stands. The buffer comes from malloc, hence the free, which accepts null.
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : info.dli_sname;
    std::free(plain);
    // Template arguments make lines unreadable; the function is what tells the site.
    if (name.size() > 160) name = name.substr(0, 157) + "...";
    return name;
}

}  // namespace

std::uint64_t bench::Allocations() {
    return g_news.load(std::memory_order_relaxed);
}

std::uint64_t bench::Mallocs() {
    return g_mallocs.load(std::memory_order_relaxed);
}

void bench::StartTrace(int limit) {
    if (!g_stacks) {
        // Taken straight from __libc_malloc so that it does not show up in the figures. It is kept
        // for later traces and never released.
        g_stacks = static_cast<Stack*>(__libc_malloc(sizeof(Stack) * 65536));
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder now, not inside the first traced allocation
    }
    g_traced = 0;
    g_traceLimit = std::min(limit, 65536);
    // Switched on last, after the buffer, the warm-up and the reset slot count are in place.
    t_tracing = true;
}

void bench::StopTrace() {
    t_tracing = false;
}

void bench::ContinueTrace() {
    t_tracing = true;
}

// A flag apart from t_tracing, so that ResumeTrace cannot start a trace that was stopped. Pauses
// do not nest: one ResumeTrace ends them all.
void bench::PauseTrace() {
    t_paused = true;
}

void bench::ResumeTrace() {
    t_paused = false;
}

int bench::TracedSoFar() {
    return std::min(g_traced.load(), g_traceLimit.load());
}

void bench::PrintTrace(std::FILE* out, int sites, int depth, const std::vector<std::pair<int, int>>* only) {
    const int n = std::min(g_traced.load(), g_traceLimit.load());
    // A null `only` keeps everything, an empty list nothing. The range {5, 8} keeps slots 5, 6 and
    // 7.
    auto wanted = [&](int i) {
        if (!only) return true;
        for (const auto& [from, to] : *only)
            if (i >= from && i < to) return true;
        return false;
    };
    // Frame 0 and 1 are the counter itself and the replaced allocation function.
    constexpr int kSkip = 3;
    std::map<std::vector<void*>, int> counts;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!wanted(i)) continue;
        ++kept;
        const Stack& s = g_stacks[i];
        // Both ends are clamped to the recorded depth, so a very short stack gives an empty key
        // instead of reading past its frames. With depth 10 a full stack contributes frames 3 to
        // 12.
        std::vector<void*> key(s.frames + std::min(kSkip, s.depth),
                               s.frames + std::min(s.depth, kSkip + depth));
        ++counts[key];
    }
    std::vector<std::pair<int, std::vector<void*>>> sorted;
    for (auto& [stack, count] : counts) sorted.emplace_back(count, stack);
    // Stacks with equal counts come out in no particular order.
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::fprintf(out, "%d allocations traced, %zu distinct call stacks\n", kept, sorted.size());
    for (int i = 0; i < std::min<int>(sites, static_cast<int>(sorted.size())); ++i) {
        std::fprintf(out, "  %d x\n", sorted[static_cast<std::size_t>(i)].first);
        for (void* frame : sorted[static_cast<std::size_t>(i)].second)
            std::fprintf(out, "      %s\n", Name(frame).c_str());
    }
}

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
// Left out under __SANITIZE_ADDRESS__, where Mallocs() therefore stays at 0 while operator new is
// still counted.
void* malloc(std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    Record();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t s) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    Record();
    return __libc_calloc(n, s);
}
// Counts every call, also one that resizes the block in place.
void* realloc(void* p, std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    Record();
    return __libc_realloc(p, n);
}
}
#endif

void* operator new(std::size_t size) {
    if (void* p = CountedNew(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedNew(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms hand a null result to the caller where the others throw bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedNew(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedNew(size, align)) return p;
    throw std::bad_alloc();
}
// Every delete form can end in free, because both __libc_malloc and aligned_alloc return blocks
// that free accepts. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
