/*
 * Adapts the test suite's process runner for benchmarks: the caller's settings become process
 * options, and the finished run's exit code, timings, peak memory and error text are copied into a
 * ChildRun.
 */
#include "benchmarks/game/Child.h"

#include "tests/support/ChildProcess.h"

namespace bench {

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::function<bool(std::string_view)>& onLine, double timeoutSeconds) {
    support::ProcessOptions options;
    options.env = env;
    options.timeoutSeconds = timeoutSeconds;
    // An empty callback stays unset, since calling it through the wrapper would throw
    // std::bad_function_call. The reference capture requires options not to outlive this call.
    if (onLine) options.onLine = [&onLine](std::string_view line, pid_t) { return onLine(line); };
    // Benchmarks read the figures, not the output: standard error is kept for messages only.
    options.keepBytes = std::size_t{1} << 20;
    const support::ProcessRun done = support::RunProcess(argv, options);
    ChildRun run;
    run.exitCode = done.exitCode;
    run.startedAt = done.startedAt;
    run.wallSeconds = done.wallSeconds;
    run.cpuSeconds = done.cpuSeconds;
    run.peakResidentKiB = done.peakResidentKiB;
    run.timedOut = done.timedOut;
    run.err = done.err;
    return run;
}

}  // namespace bench
