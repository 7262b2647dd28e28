#pragma once
// Runs the jelly binary with arguments and collects its exit code and output.
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using support::TempDir;

struct JellyRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    double msAfterSignal = -1;  // from the signal to the exit; -1 without one
};

// Waits at most `timeoutSeconds`; a run that takes longer is killed and reported with code -1.
// With `signal` set, sends it once `signalAfterMs` have passed (a player's Ctrl-C, a system stop).
JellyRun RunJelly(const std::vector<std::string>& args, int timeoutSeconds = 120, int signal = 0,
                  int signalAfterMs = 0);
