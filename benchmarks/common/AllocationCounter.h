#pragma once
// Counts every heap allocation of the process, so that a benchmark can show that a hot path makes
// none. Linking bench_common replaces the global operator new family and malloc, calloc and realloc
// with counting ones (the C family is counted on its own: Box2D and SDL allocate with malloc).
//
// A trace can also name where the allocations of a stretch of code come from: between
// StartTrace() and StopTrace() each allocation's call stack is recorded (up to a limit), and
// PrintTrace() lists the distinct stacks, most frequent first.
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

// Allocations through operator new (all forms) since the program started.
std::uint64_t Allocations();
// Allocations through malloc, calloc and realloc since the program started.
std::uint64_t Mallocs();
// Both together.
inline std::uint64_t AllAllocations() {
    return Allocations() + Mallocs();
}

// Records the call stacks of at most `limit` allocations from now on (this thread only).
void StartTrace(int limit = 4096);
void StopTrace();
// Records again after a StopTrace, keeping what was recorded before.
void ContinueTrace();
// Leaves a stretch out of a running trace (this thread only), keeping what was recorded.
void PauseTrace();
void ResumeTrace();
// How many allocations the trace has recorded so far: marks for PrintTrace's `only`.
int TracedSoFar();
// The recorded stacks grouped, most frequent first, `depth` frames each, at most `sites` of them;
// with `only`, just the allocations whose places in the trace lie in one of those [from, to) ranges.
void PrintTrace(std::FILE* out, int sites = 12, int depth = 10,
                const std::vector<std::pair<int, int>>* only = nullptr);

}  // namespace bench
