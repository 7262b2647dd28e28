#include "RunJelly.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

JellyRun RunJelly(const std::vector<std::string>& args, int timeoutSeconds, int signal, int signalAfterMs) {
    char outName[] = "/tmp/jelly-e2e-out-XXXXXX";
    char errName[] = "/tmp/jelly-e2e-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);

    std::vector<std::string> all{JELLY_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    JellyRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        const auto started = std::chrono::steady_clock::now();
        const auto deadline = started + std::chrono::seconds(timeoutSeconds);
        const auto signalAt = started + std::chrono::milliseconds(signalAfterMs);
        int status = 0;
        std::chrono::steady_clock::time_point signalled{};
        for (;;) {
            if (signal != 0 && std::chrono::steady_clock::now() >= signalAt) {
                kill(pid, signal);
                signal = 0;
                signalled = std::chrono::steady_clock::now();
            }
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                if (signalled != std::chrono::steady_clock::time_point{})
                    run.msAfterSignal =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - signalled)
                            .count();
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    run.out = Slurp(outName);
    run.err = Slurp(errName);
    unlink(outName);
    unlink(errName);
    return run;
}
