#pragma once
// Clocks for profiles, in seconds: the calling thread's CPU time (a preempted thread is not
// charged for the wait, so it tells what work costs whatever else the machine runs) and the
// monotonic wall clock.
#include <time.h>

namespace engine {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace engine
