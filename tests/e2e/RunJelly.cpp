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
    return run;
}
