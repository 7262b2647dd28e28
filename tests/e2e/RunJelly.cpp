/*
 * Starts the jelly binary as a child process, with the caller's arguments placed after its path,
 * and repacks the runner's result as a JellyRun.
 */
#include "RunJelly.h"

JellyRun RunJelly(const std::vector<std::string>& args, int timeoutSeconds, int signal, int signalAfterMs) {
    std::vector<std::string> argv{JELLY_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    support::ProcessOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.signal = signal;
    options.signalAfterMs = signalAfterMs;
    support::ProcessRun done = support::RunProcess(argv, options);
    JellyRun run;
    run.exitCode = done.timedOut ? -1 : done.exitCode;
    run.out = std::move(done.out);
    run.err = std::move(done.err);
    // The signal goes out signalAfterMs after the start, to within the runner's polling.
    if (signal != 0 && !done.timedOut) run.msAfterSignal = done.wallSeconds * 1000.0 - signalAfterMs;
    // Without a signal, or after a timeout, msAfterSignal keeps its default of -1.
    return run;
}
