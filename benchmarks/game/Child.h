#pragma once
// Runs another program as a benchmark subject and reports what the kernel measured of it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct ChildRun {
    int exitCode = -1;         // 128 + signal when it was killed
    double startedAt = 0;      // monotonic seconds, just before the fork
    double wallSeconds = 0;    // fork to reaped
    double cpuSeconds = 0;     // user + system of the child
    long peakResidentKiB = 0;  // the child's largest resident set
    bool timedOut = false;
    std::string err;  // standard error, kept for messages
};

// Starts `argv` with `env` added to (or replacing in) this process's environment ("NAME=value" each). Every line of
// its standard output goes to `onLine`, which returns true to have the child killed there (its
// figures are still collected). A child still running after `timeoutSeconds` is killed.
ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::function<bool(std::string_view line)>& onLine = {}, double timeoutSeconds = 600);

}  // namespace bench
