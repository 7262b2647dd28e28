/*
 * Starts the game binary as a child process, collects its two output streams through pipes and
 * turns the way it ended into one exit code. RunJelly prepares arguments and environment, forks,
 * then loops on poll until both streams are closed, and only then waits for the child. The same
 * loop enforces the time limits and hands complete lines to the caller's callback, which can use
 * ResidentKiB on the process while it is running. Lines splits collected output afterwards.
 */
#include "tests/reliability/JellyProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>

extern char** environ;

namespace reliability {

namespace {

// Keyed by name, so a later entry replaces an earlier one: an inherited "A=1" followed by an extra
// "A=2" leaves "A=2", and a bare "A" drops it. Only the first '=' separates, so values may contain
// more of them.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::map<std::string, std::string> all;
    auto add = [&](const std::string& entry) {
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos)
            all.erase(entry);
        else
            all[entry.substr(0, eq)] = entry;
    };
    for (char** e = environ; *e; ++e) add(*e);
    for (const std::string& e : extra) add(e);
    std::vector<std::string> out;
    for (auto& [name, entry] : all) out.push_back(entry);
    return out;
}

}  // namespace

JellyRun RunJelly(const std::vector<std::string>& args, const JellyOptions& options) {
    JellyRun run;
    int out[2], err[2];
    // Close-on-exec keeps the original pipe ends out of the new program; the copies dup2 makes
    // don't carry the flag. The parent closes its own write ends after the fork, as otherwise the
    // reads below would never see the end of a stream.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return run;
    std::vector<std::string> argStrings{options.binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = Environment(options.env);
    // These hold pointers into the strings above, so those vectors must not change until the exec.
    // Both arrays end in a null pointer, as execve requires.
    std::vector<char*> argv, envp;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // 126 and 127 follow the shell's convention for a program that could not be run. _exit
        // skips the exit handlers and the stdio buffers copied from the parent, which would
        // otherwise be flushed twice.
        if (!options.workDir.empty() && ::chdir(options.workDir.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::seconds(options.timeoutSeconds);
    const auto killAt = started + std::chrono::milliseconds(options.killAfterMs);
    auto lastLine = started;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    bool killed = false;
    std::size_t lineStart = 0;
    char buffer[8192];
    // A kill doesn't end the loop: what the child wrote before it died is still read, until both
    // pipes report their end. The killed flag ensures that one signal is sent and that the first
    // reason to stop is the one recorded.
    while (open > 0) {
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            killed = true;
        }
        if (!killed && options.quietSeconds > 0 &&
            std::chrono::steady_clock::now() - lastLine > std::chrono::seconds(options.quietSeconds)) {
            run.wentQuiet = true;
            ::kill(pid, SIGKILL);
            killed = true;
        }
        int wait = 200;
        if (options.killAfterMs > 0 && !killed) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= killAt) {
                ::kill(pid, SIGKILL);
                killed = true;
            } else {
                // The cast drops fractions, so one is added: with 3.4 ms left the wait is 4 ms and
                // poll wakes after the moment instead of just before it. Without it, the last
                // fraction would give a wait of 0 and a busy loop.
                wait = static_cast<int>(std::min<long long>(
                    200, std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now).count() + 1));
            }
        }
        if (::poll(fds, 2, wait) < 0 && errno != EINTR) break;
        for (pollfd& p : fds) {
            // A closed stream has fd -1, which poll skips. POLLHUP counts too, because the end of
            // a pipe can arrive without POLLIN.
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(p.fd);
                p.fd = -1;
                --open;
                continue;
            }
            // Past 64 MiB the output is still read but dropped, so the child doesn't block on a
            // full pipe.
            std::string& sink = p.fd == out[0] ? run.out : run.err;
            // A runaway writer must not eat the test's memory.
            if (sink.size() < (64u << 20)) sink.append(buffer, static_cast<std::size_t>(n));
            if (p.fd != out[0]) continue;
            // A read can end in the middle of a line. lineStart stays put until the newline
            // arrives, so "lev" followed by "el 1\n" reaches the callback once, as "level 1". The
            // view points into run.out and is valid only during the call, since the next append
            // may move the text.
            for (std::size_t end; (end = run.out.find('\n', lineStart)) != std::string::npos;) {
                const std::string_view line(run.out.data() + lineStart, end - lineStart);
                lineStart = end + 1;
                lastLine = std::chrono::steady_clock::now();
                if (!killed && options.onLine && options.onLine(line, pid)) {
                    ::kill(pid, SIGKILL);
                    killed = true;
                }
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit with 3 gives 3, and a SIGKILL requested by the callback gives 128 + 9 = 137. A
    // timeout gives -1 whatever the status says.
    run.exitCode = run.timedOut ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Reads the first word of each line in the process's status file and skips the rest. A process
// that is gone, or has no such entry, gives -1.
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        // "a\n\nb" gives "a" and "b": the empty stretch is skipped, and the last line needs no
        // newline.
        if (end > at) lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace reliability
