// The binary as a player and CI start it: headless runs, bad files, a real screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "RunJelly.h"

namespace fs = std::filesystem;

namespace {

TEST(Binary, HeadlessRunStopsAfterTheAskedFrames) {
    const TempDir data("e2e-headless");
    JellyRun run = RunJelly({"--headless", "--frames", "120", "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The summary is the run's last line and counts the frames that ran: 120, not one more or less.
    const std::vector<std::string> lines = support::Lines(run.out);
    ASSERT_FALSE(lines.empty()) << run.err;
    EXPECT_EQ(lines.back(), "summary: won=0 lost=0 frames=120") << run.out;
}

// A stop asked by the system, by Ctrl-C or by a closed terminal ends the run the way closing the
// window does, within a second of the frame in flight: the settings saved and the summary printed.
// Headless runs have no window to close, so this is their only way out before --frames or --levels.
TEST(Binary, AHeadlessRunStopsCleanlyOnSigtermSigintAndSighup) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own leak scan at exit takes about a second by itself.
    constexpr double kStopWithin = 5000.0;
#else
    constexpr double kStopWithin = 1000.0;
#endif
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const TempDir data("e2e-signal");
        JellyRun run = RunJelly({"--headless", "--autoplay", "--data-dir", data.string()}, 60, signal, 1500);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("summary: won="), std::string::npos) << run.out;
        EXPECT_TRUE(fs::exists(data / "settings.json"));
        EXPECT_GE(run.msAfterSignal, 0.0);
        EXPECT_LT(run.msAfterSignal, kStopWithin);
        fs::remove_all(data);
    }
}

TEST(Binary, AFileThatCannotBeUsedIsRefusedWithOneMessageAndCode2) {
    const TempDir dir("e2e-bad");
    struct Case {
        const char* name;
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"truncated.json", "{ \"objects\": [ { \"name\": ", "line"},
        {"unknown.json", R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})", "NoSuchThing"},
        {"wrongtype.json", R"({"objects": [{"name": 3}]})", "/objects/0/name"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name) << c.text;
        JellyRun run = RunJelly({"--headless", "--frames", "5", "--data-dir", dir.string(), "--scene",
                                 (dir / c.name).string()});
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.name << ": " << run.err;
    }
    JellyRun missing = RunJelly({"--headless", "--frames", "5", "--scene", (dir / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 2);
}

struct Pixel {
    std::uint8_t r, g, b;
};

Pixel At(SDL_Surface* s, int x, int yFromBottom) {
    int y = s->h - 1 - yFromBottom;
    std::uint32_t value = 0;
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Pixel p{};
    SDL_GetRGB(value, s->format, &p.r, &p.g, &p.b);
    return p;
}

void ExpectNear(Pixel p, Pixel want, const char* where) {
    EXPECT_NEAR(p.r, want.r, 12) << where;
    EXPECT_NEAR(p.g, want.g, 12) << where;
    EXPECT_NEAR(p.b, want.b, 12) << where;
}

TEST(Binary, ScreenshotUnderTheOffscreenDriverShowsTheScene) {
#if defined(__SANITIZE_ADDRESS__)
    // The system's EGL stack behind the offscreen driver leaks at start-up, which LeakSanitizer
    // reports; the dummy driver draws with the same software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
    const TempDir dir("e2e-shot");
    fs::path png = dir / "shot.png";
    JellyRun run = RunJelly({"--frames", "3", "--data-dir", dir.string(), "--screenshot", png.string(), "--scene",
                             std::string(E2E_ASSETS) + "/scenes/screen.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    ExpectNear(At(shot, 270, 480), {0xFF, 0x20, 0x20}, "the red box at the centre");
    ExpectNear(At(shot, 20, 300), {0x20, 0x60, 0xA0}, "the camera's background");
    ExpectNear(At(shot, 270, 940), {0x20, 0xC0, 0x40}, "the green bar along the top");
    SDL_FreeSurface(shot);
}

}  // namespace
