/*
 * Starts a program with a merged environment, reads its standard output and error through two
 * pipes in a single poll loop, and fills a ProcessRun from what wait4 reports. The loop also acts
 * as the clock: every turn compares the monotonic time with the timeout, the quiet limit and the
 * planned kill or signal. A kill does not end the loop, which goes on until both pipes reach end
 * of file, and only then is the child reaped. The remaining helpers read a process's memory from
 * /proc and cut output text into lines or a short excerpt.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <map>

extern char** environ;

namespace support {

namespace {

double Monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The map keeps one entry per name, and the extras go in after the inherited ones, so the last
// word wins: an inherited A=1 with the extra "A=2" gives A=2, "A=" gives an empty value, and a
// bare "A" removes it.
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
#if defined(__SANITIZE_ADDRESS__)
    // The system's EGL stack behind SDL's offscreen driver leaks at start-up, which LeakSanitizer
    // reports as the child's own; the dummy driver draws with the same software renderer.
    if (auto it = all.find("SDL_VIDEODRIVER"); it != all.end() && it->second == "SDL_VIDEODRIVER=offscreen")
        it->second = "SDL_VIDEODRIVER=dummy";
#endif
    std::vector<std::string> out;
    for (auto& [name, entry] : all) out.push_back(entry);
    return out;
}

}  // namespace

ProcessRun RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    ProcessRun run;
    if (argv.empty()) return run;
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    // Built before the fork: the child only execs.
    std::vector<std::string> argStrings = argv;
    std::vector<std::string> envStrings = Environment(options.env);
    // These pointers reach into argStrings and envStrings, which must stay unchanged until the
    // exec; execve needs a null pointer at the end of both arrays.
    std::vector<char*> args, envp;
    for (std::string& a : argStrings) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    run.startedAt = Monotonic();
    const pid_t pid = ::fork();
    // The copies made by dup2 lack the close-on-exec flag, so the program keeps them while the
    // pipe's original ends close at the exec. A relative args[0] is resolved after the chdir,
    // hence against workDir.
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        if (!options.workDir.empty() && ::chdir(options.workDir.c_str()) != 0) ::_exit(126);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return run;
    }

    const double deadline = run.startedAt + options.timeoutSeconds;
    const double killAt = run.startedAt + options.killAfterMs * 1e-3;
    const double signalAt = run.startedAt + options.signalAfterMs * 1e-3;
    // A local copy, zeroed once sent, so that the signal goes out a single time.
    int signal = options.signal;
    double lastLine = run.startedAt;
    bool killed = false;
    // The flag lets the first cause win: timedOut and wentQuiet are never both set. The child is
    // not reaped before the loop ends, so pid cannot have passed to another process.
    auto kill = [&] {
        ::kill(pid, SIGKILL);
        killed = true;
    };
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    std::string pending;  // the start of a line not yet ended
    char buffer[8192];
    while (open > 0) {
        const double now = Monotonic();
        if (!killed && now > deadline) {
            run.timedOut = true;
            kill();
        }
        if (!killed && options.quietSeconds > 0 && now - lastLine > options.quietSeconds) {
            run.wentQuiet = true;
            kill();
        }
        if (!killed && options.killAfterMs > 0 && now >= killAt) kill();
        if (!killed && signal != 0 && now >= signalAt) {
            ::kill(pid, signal);
            signal = 0;
        }
        // Wake for the next moment something is due, at most every 200 ms.
        double next = now + 0.2;
        if (!killed) {
            next = std::min(next, deadline);
            if (options.killAfterMs > 0) next = std::min(next, killAt);
            if (signal != 0) next = std::min(next, signalAt);
        }
        // Rounded up so that poll does not wake just short of the due moment: 0.4 ms left waits 1
        // ms. The minimum of 1 also keeps out a negative wait, which poll takes as forever.
        const int wait = std::max(1, static_cast<int>(std::ceil((next - now) * 1e3)));
        if (::poll(fds, 2, wait) < 0 && errno != EINTR) break;
        for (pollfd& p : fds) {
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(p.fd);
                // poll skips negative descriptors, so the other pipe can be drained alone.
                p.fd = -1;
                --open;
                continue;
            }
            const bool isOut = p.fd == out[0];
            std::string& sink = isOut ? run.out : run.err;
            if (sink.size() < options.keepBytes)
                sink.append(buffer, std::min(static_cast<std::size_t>(n), options.keepBytes - sink.size()));
            // Standard error neither reaches onLine nor counts against the quiet limit.
            if (!isOut) continue;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t start = 0;
            // A read may stop mid-line: "ab\ncd" followed by "ef\n" yields "ab", then "cdef". A
            // last line without a newline is kept in run.out but not passed to onLine.
            for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
                lastLine = Monotonic();
                if (!killed && options.onLine &&
                    options.onLine(std::string_view(pending).substr(start, end - start), pid))
                    kill();
            }
            pending.erase(0, start);
        }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.wallSeconds = Monotonic() - run.startedAt;
    // A child ended by SIGKILL (9) gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakResidentKiB = usage.ru_maxrss;
    return run;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        // Skips the rest of the line, so the next word read is again a key.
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
        if (end > at) lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string Excerpt(std::string_view text, std::size_t maxLines) {
    const std::vector<std::string> lines = Lines(text);
    // Only lines with text count, but a text within the limit comes back untouched, empty lines
    // included. With 100 lines and a limit of 5, the first 2 and last 3 stay and 95 are reported
    // left out.
    if (lines.size() <= maxLines) return std::string(text);
    const std::size_t head = maxLines / 2, tail = maxLines - head;
    std::string out;
    for (std::size_t i = 0; i < head; ++i) out += lines[i] + "\n";
    out += "... " + std::to_string(lines.size() - maxLines) + " lines left out ...\n";
    for (std::size_t i = lines.size() - tail; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

}  // namespace support
