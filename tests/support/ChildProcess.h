#pragma once
// Runs another program as a player's shell would and collects what it did: its exit code, its
// output, and what the kernel measured of it. A hang is a failure, never a stuck test or
// benchmark: every run has a timeout after which the program is killed.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

struct ProcessOptions {
    // "NAME=value" added to (or replacing in) this process's environment; a bare "NAME" removes it.
    std::vector<std::string> env;
    std::string workDir;  // the program's working folder (empty: this one's)
    // Called with each line of standard output and the program's id; true kills it there (SIGKILL).
    std::function<bool(std::string_view line, pid_t pid)> onLine;
    double timeoutSeconds = 120;
    int quietSeconds = 0;  // > 0: a program that prints no line for that long is stuck: killed
    int killAfterMs = 0;   // > 0: SIGKILL that many milliseconds after the start (a crash, not a timeout)
    int signal = 0;        // sent once, signalAfterMs after the start (a player's Ctrl-C, a system stop)
    int signalAfterMs = 0;
    // Each of standard output and standard error is kept up to this many bytes: a runaway writer
    // must not eat the caller's memory. Lines past it still reach onLine.
    std::size_t keepBytes = std::size_t{64} << 20;
};

struct ProcessRun {
    int exitCode = -1;  // its exit status, or 128 + the signal it died of; -1 when it never started
    bool timedOut = false;   // killed at timeoutSeconds
    bool wentQuiet = false;  // killed after quietSeconds without a line
    std::string out;         // standard output
    std::string err;         // standard error
    double startedAt = 0;    // monotonic seconds (CLOCK_MONOTONIC), just before the fork
    double wallSeconds = 0;  // fork to reaped
    double cpuSeconds = 0;   // user + system of the child
    long peakResidentKiB = 0;
};

// argv[0] is the program's path.
ProcessRun RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// The resident set of a running process in KiB (VmRSS), or -1.
long ResidentKiB(pid_t pid);

// The lines of `text` that are not empty.
std::vector<std::string> Lines(std::string_view text);

// At most `maxLines` lines of `text`, the first and the last halves, with a line saying how many
// were left out between: for failure messages about output that may run to thousands of lines.
std::string Excerpt(std::string_view text, std::size_t maxLines = 40);

}  // namespace support
