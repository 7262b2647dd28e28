/*
 * Forks and execs the program with its output on two pipes, then polls both until each reports end
 * of file, and only then reaps the child with wait4 for its exit status and resource usage.
 * Reading to the end first keeps the child from blocking on a full pipe. A timeout or a true
 * result from onLine kills the child but leaves the same path to finish.
 */
#include "benchmarks/game/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "benchmarks/common/CpuClock.h"

extern char** environ;

namespace bench {

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::function<bool(std::string_view)>& onLine, double timeoutSeconds) {
    ChildRun run;
    int out[2], err[2];
    // Close-on-exec drops the pipe ends at the exec; the dup2 copies on stdout and stderr do not
    // inherit the flag and survive.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return run;

    // Built before the fork: the child only execs.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    for (const std::string& e : env) environment.push_back(e);
    // Filled only once the strings are complete, as a growing vector would move them and leave
    // these pointers dangling.
    std::vector<char*> envp, args;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (std::string& a : argCopy) args.push_back(a.data());
    args.push_back(nullptr);

    run.startedAt = WallSeconds();
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and stdio buffers copied from the parent; 127 reports that
    // execve failed.
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    std::string pending;
    bool killed = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buffer[8192];
    while (open > 0) {
        const double left = timeoutSeconds - (WallSeconds() - run.startedAt);
        if (left <= 0 && !killed) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            killed = true;
        }
        // Waits at most about a second before the deadline is checked again: 0.25 s left gives 251
        // ms.
        if (::poll(fds, 2, killed ? 1000 : static_cast<int>(std::min(left, 1.0) * 1000) + 1) < 0) break;
        for (pollfd& p : fds) {
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(p.fd);
                // poll ignores negative descriptors.
                p.fd = -1;
                --open;
                continue;
            }
            if (p.fd == err[0]) {
                // Past about 1 MiB the text is still read but dropped.
                if (run.err.size() < (1u << 20)) run.err.append(buffer, static_cast<size_t>(n));
                continue;
            }
            pending.append(buffer, static_cast<size_t>(n));
            // A read may end mid-line: "ab\nc" delivers "ab" and keeps "c" for the next read.
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!killed && onLine && onLine(line)) {
                    ::kill(pid, SIGKILL);
                    killed = true;
                }
            }
        }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.wallSeconds = WallSeconds() - run.startedAt;
    // A child ended by SIGKILL (9) gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakResidentKiB = usage.ru_maxrss;
    return run;
}

}  // namespace bench
