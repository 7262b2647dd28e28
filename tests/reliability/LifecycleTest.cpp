// The game's own main loop (App, as the binary runs it, in a window under the offscreen driver)
// sent to the background and brought back, with the window events the system would send. While it
// is away no frame runs and simulated time stands still, the settings are on disk, and the loop
// sleeps; when it comes back it goes on from where it was, without a burst of catching up.
//
// The loop runs on this thread; a helper thread pushes the events (SDL's queue is safe for that)
// and watches the clock. It reads the game's clock while the loop is blocked in its wait for events,
// after taking the event queue's lock that the loop takes between waits, so what it reads is settled.
#include <SDL.h>
#include <pthread.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Time.h"
#include "engine/platform/SettingsStore.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

using namespace std::chrono_literals;

struct AwayCase {
    const char* name;
    Uint32 awayType;  // SDL_WINDOWEVENT or an application event
    Uint8 awayWindowEvent;
    Uint32 backType;
    Uint8 backWindowEvent;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

void Push(Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) {
        e.window.event = windowEvent;
        e.window.windowID = 1;
    }
    SDL_PushEvent(&e);
}

double CpuSeconds(pthread_t thread) {
    clockid_t clock;
    if (pthread_getcpuclockid(thread, &clock) != 0) return -1;
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes the event queue's lock, so that what the loop wrote before its last wait is seen here.
void Settle() {
    SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool WaitForFrames(int frames, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (engine::Time::FrameCount() < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class GoingAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(GoingAway, FreezesTimeSavesAndSleepsUntilItComesBack) {
    engine::Time::Reset();  // the helper counts frames from 0
    // A window SDL draws into memory: the offscreen driver's EGL stack leaks at exit, which the
    // sanitizers' leak checker would report as the game's.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    TempDir dir;
    AppOptions options;
    options.dataDir = (dir / "data").string();
    options.seed = 5;
    options.width = 270;
    options.height = 480;
    std::ostringstream report;
    App app(options, report);

    const pthread_t loopThread = pthread_self();
    struct Seen {
        bool started = false;
        int framesAway = 0, framesAfterAway = 0;
        float timeAway = 0, timeAfterAway = 0;
        double cpuAway = 0;
        bool dirtyAway = true;
        // The settings file as read from disk while away, against what the game holds in memory.
        std::string onDiskAway;
        std::size_t valuesHeld = 0;
        std::string firstRunHeld;
        float timeBack = 0;
        int framesBack = 0;
        double wallBack = 0;  // real seconds from the call back to the look at timeBack
    } seen;
    std::thread helper([&] {
        seen.started = WaitForFrames(60, 60s);
        if (seen.started) {
            Push(GetParam().awayType, GetParam().awayWindowEvent);
            std::this_thread::sleep_for(500ms);
            Settle();
            seen.framesAway = engine::Time::FrameCount();
            seen.timeAway = engine::Time::TimeSinceStart();
            const engine::SettingsStore& held = engine::SettingsStore::Global();
            seen.dirtyAway = held.IsDirty();
            seen.valuesHeld = held.Size();
            seen.firstRunHeld = held.GetString("FirstRunDate");
            std::ifstream file(dir / "data/settings.json");
            seen.onDiskAway.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            const double cpu = CpuSeconds(loopThread);
            std::this_thread::sleep_for(2s);
            Settle();
            seen.cpuAway = CpuSeconds(loopThread) - cpu;
            seen.framesAfterAway = engine::Time::FrameCount();
            seen.timeAfterAway = engine::Time::TimeSinceStart();

            const auto calledBack = std::chrono::steady_clock::now();
            Push(GetParam().backType, GetParam().backWindowEvent);
            WaitForFrames(seen.framesAfterAway + 30, 60s);
            // One more wait for the frames in flight to pass, then a settled look.
            seen.framesBack = engine::Time::FrameCount();
            seen.timeBack = engine::Time::TimeSinceStart();
            seen.wallBack =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - calledBack).count();
        }
        Push(SDL_QUIT, 0);
    });
    const int code = app.Run();
    helper.join();

    ASSERT_TRUE(seen.started) << "the game never ran 60 frames";
    std::printf(
        "away for 2 s: %.1f ms of CPU on the loop's thread; back: %d frames, %.3f s simulated in %.3f s\n",
        seen.cpuAway * 1e3, seen.framesBack - seen.framesAfterAway, seen.timeBack - seen.timeAfterAway,
        seen.wallBack);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.framesAfterAway, seen.framesAway) << "frames ran while the game was away";
    EXPECT_EQ(seen.timeAfterAway, seen.timeAway) << "simulated time moved while the game was away";
    EXPECT_LT(seen.cpuAway, 0.2) << "the loop spent " << seen.cpuAway << " s of CPU in 2 s away";
    // Away, the file holds every value the game holds: at least the first-run date, written on the
    // first frame. (The end of every frame saves what changed; going away saves again.)
    EXPECT_FALSE(seen.dirtyAway) << "settings not on disk while away";
    EXPECT_FALSE(seen.firstRunHeld.empty()) << "the game holds no first-run date to save";
    const nlohmann::json onDisk = nlohmann::json::parse(seen.onDiskAway, nullptr, false);
    ASSERT_TRUE(onDisk.is_object()) << "the settings file while away: \"" << seen.onDiskAway << '"';
    EXPECT_EQ(onDisk.size(), seen.valuesHeld) << seen.onDiskAway;
    EXPECT_EQ(onDisk.value("FirstRunDate", ""), seen.firstRunHeld) << seen.onDiskAway;
    // Back: it runs on at its own pace; the 2.5 s away are not simulated after the fact. Frames
    // never simulate more than the real time they took (slow ones less, clamped), so a first frame
    // that made up for the time away, even clamped to a third of a second, shows as simulated time
    // beyond the real time since the call back, however slow this build's frames are.
    const int frames = seen.framesBack - seen.framesAfterAway;
    EXPECT_GE(frames, 30);
    EXPECT_LT(seen.timeBack - seen.timeAfterAway, seen.wallBack + 0.1)
        << "simulated " << seen.timeBack - seen.timeAfterAway << " s in " << frames << " frames, "
        << seen.wallBack << " s after coming back";
}

INSTANTIATE_TEST_SUITE_P(
    Window, GoingAway,
    ::testing::Values(AwayCase{"Minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT,
                               SDL_WINDOWEVENT_RESTORED},
                      AwayCase{"Hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT,
                               SDL_WINDOWEVENT_SHOWN},
                      AwayCase{"Background", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
