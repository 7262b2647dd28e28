/*
 * Turns a jelly command line and its options into a support::RunProcess call, then repacks the
 * outcome as a JellyRun; it blocks until that call returns.
 */
#include "tests/reliability/JellyProcess.h"

namespace reliability {

JellyRun RunJelly(const std::vector<std::string>& args, const JellyOptions& options) {
    // The binary goes first, as argv[0], so callers pass only the arguments after it.
    std::vector<std::string> argv{options.binary};
    argv.insert(argv.end(), args.begin(), args.end());
    support::ProcessOptions process;
    process.env = options.env;
    process.workDir = options.workDir;
    process.onLine = options.onLine;
    process.timeoutSeconds = options.timeoutSeconds;
    process.quietSeconds = options.quietSeconds;
    process.killAfterMs = options.killAfterMs;
    support::ProcessRun done = support::RunProcess(argv, process);
    JellyRun run;
    // A timeout overrides whatever exit code came back, so -1 can't be mistaken for the game's own
    // status.
    run.exitCode = done.timedOut ? -1 : done.exitCode;
    run.timedOut = done.timedOut;
    run.wentQuiet = done.wentQuiet;
    run.out = std::move(done.out);
    run.err = std::move(done.err);
    return run;
}

}  // namespace reliability
