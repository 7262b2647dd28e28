// Preloaded into a program under test (LD_PRELOAD): when its first SDL_RenderPresent returns, the
// monotonic clock in nanoseconds is written to the file $JELLY_FIRST_PRESENT names, and with
// $JELLY_FIRST_PRESENT_EXIT=1 the process ends there, so that tearing down is not timed.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool seen = false;
    if (real) real(renderer);
    if (seen) return;
    seen = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* file = std::getenv("JELLY_FIRST_PRESENT"); file && *file) {
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%lld\n",
                                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            if (::write(fd, text, static_cast<size_t>(n)) != n) std::perror("first present");
            ::close(fd);
        }
    }
    if (const char* leave = std::getenv("JELLY_FIRST_PRESENT_EXIT"); leave && std::strcmp(leave, "1") == 0)
        ::_exit(0);
}
