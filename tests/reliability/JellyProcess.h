#pragma once
// Runs the jelly binary as a player's shell would and collects what it did. Beside the exit code
// and the output: extra environment, a look at each line of standard output as it comes (to read
// the process's resident memory at a given level, or to stop it there), and a timeout after which
// the process is killed (a hang is a failure, never a stuck test).
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace reliability {

using support::Excerpt;
using support::Lines;
using support::ResidentKiB;

struct JellyRun {
    int exitCode = -1;  // 128 + the signal when it died of one; -1 when it had to be killed
    bool timedOut = false;
    bool wentQuiet = false;  // killed after quietSeconds without a line on standard output
    std::string out;         // standard output
    std::string err;         // standard error
};

struct JellyOptions {
    // "NAME=value" added to (or replacing in) this process's environment; a bare "NAME" removes it.
    std::vector<std::string> env;
    std::string workDir;  // the process's working folder (empty: this one's)
    // Called with each line of standard output and the process's id; true stops the process there
    // (SIGKILL: the run then reports 128 + 9).
    std::function<bool(std::string_view line, pid_t pid)> onLine;
    int timeoutSeconds = 120;
    int quietSeconds = 0;  // > 0: a process that prints no line for that long is stuck: killed
    int killAfterMs = 0;   // > 0: SIGKILL that many milliseconds after the start (a crash, not a timeout)
    std::string binary = JELLY_BINARY;
};

JellyRun RunJelly(const std::vector<std::string>& args, const JellyOptions& options = {});

}  // namespace reliability
