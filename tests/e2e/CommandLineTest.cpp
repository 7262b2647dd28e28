// The binary's command line as a person types it: every refusal is one line in plain words with
// its exit code, the built-in player never touches the player's own progress and talks little,
// a headless screenshot is drawn and saved, and a window destroyed under the game with no window
// manager to ask first still ends the run in order.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "RunJelly.h"

namespace fs = std::filesystem;

namespace {

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLine, RefusalsAreOneLineInPlainWordsWithTheirExitCode) {
    TempDir dir("cli-refusals");
    const std::string d = dir.path().string();
    std::ofstream(dir.path() / "script.txt") << "40 press 10 10\n";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;  // the whole line, or a part of it
    };
    const Case cases[] = {
        {{"--frames", "abc"}, 2, "--frames: expected a whole number from 0, got \"abc\"\n"},
        {{"--frames", "-3"}, 2, "--frames: expected a whole number from 0, got \"-3\"\n"},
        {{"--frames", "1.5"}, 2, "--frames: expected a whole number from 0, got \"1.5\"\n"},
        {{"--frames", "99999999999"}, 2, "--frames: expected a whole number from 0 to 2147483647, got \"99999999999\"\n"},
        {{"--levels", "x"}, 2, "--levels: expected a whole number from 0, got \"x\"\n"},
        {{"--frames"}, 2, "--frames: expected a value after it\n"},
        {{"--seed", "-1"}, 2, "--seed: expected a whole number from 0, got \"-1\"\n"},
        {{"--width", "10"}, 2, "--width: expected a whole number from 64 to 8192, got \"10\"\n"},
        {{"--height", "tall"}, 2, "--height: expected a whole number from 64 to 8192, got \"tall\"\n"},
        {{"--bogus"}, 2, "--bogus"},
        {{"--scene", d}, 2, d + ": is a folder, not a scene file"},
        {{"--scene", d + "/none.json"}, 2, "none.json: no such scene file"},
        {{"--input-script", d}, 2, "folder"},
        {{"--autoplay", "--input-script", d + "/script.txt"}, 2, "excludes"},
        {{"--autoplay", "wildly"}, 2, "wildly"},  // the players are the skilled one and "flail"
        {{"--clock", "someday"}, 2, "someday"},
        {{"--screenshot", d + "/a.png"}, 2, "needs --frames or --levels"},
        {{"--frames", "2", "--screenshot", d}, 2, "is a folder"},
        {{"--frames", "2", "--screenshot", "/nonexistent-jelly/shots/a.png"}, 2, "does not exist; make it first"},
        {{"--frames", "2", "--screenshot", "/proc/jelly.png"}, 1, "/proc/jelly.png"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", d};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream what;
        for (const std::string& a : c.args) what << a << ' ';
        SCOPED_TRACE(what.str());
        const JellyRun run = RunJelly(args, 30);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists("/nonexistent-jelly")) << "a folder outside was made";
}

// Without --data-dir the built-in player plays in a temporary folder of its own, gone at exit;
// the player's folder (here a stand-in for the per-user one) stays as it was. It prints the level
// lines and the summary, and almost nothing on standard error.
TEST(CommandLine, TheBuiltInPlayerKeepsToAFolderOfItsOwnAndTalksLittle) {
    TempDir home("cli-home"), temp("cli-temp");
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    setenv("TMPDIR", temp.path().c_str(), 1);
    const JellyRun run = RunJelly({"--headless", "--autoplay", "--levels", "2", "--seed", "1"}, 120);
    unsetenv("XDG_DATA_HOME");
    unsetenv("TMPDIR");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_empty(home.path())) << "the player's own data folder was touched";
    EXPECT_TRUE(fs::is_empty(temp.path())) << "the temporary data folder outlived the run";
    std::istringstream out(run.out);
    std::string line;
    int levels = 0;
    while (std::getline(out, line)) {
        if (line.starts_with("level ")) ++levels;
        else EXPECT_TRUE(line.starts_with("summary: ")) << line;
    }
    EXPECT_EQ(levels, 2);
    EXPECT_LE(Lines(run.err), 3) << run.err;

    const JellyRun help = RunJelly({"--help"}, 30);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("temporary folder"), std::string::npos) << help.out;
}

TEST(CommandLine, AHeadlessScreenshotIsDrawnBySoftwareAndSaved) {
    TempDir dir("cli-shot");
    const fs::path png = dir.path() / "made" / "shot.png";  // a missing folder inside the data folder
    const JellyRun run = RunJelly({"--headless", "--frames", "20", "--width", "270", "--height", "480",
                                   "--data-dir", dir.path().string(), "--screenshot", png.string()},
                                  60);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    // Something was drawn: the frame is not one flat colour.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    const auto* px = static_cast<const std::uint8_t*>(rgb->pixels);
    int differing = 0;
    for (int y = 0; y < rgb->h; y += 8)
        for (int x = 0; x < rgb->w; x += 8)
            differing += std::memcmp(px + y * rgb->pitch + x * 3, px, 3) != 0;
    EXPECT_GT(differing, 100);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
}

// With no window manager there is no close button to ask: an X client destroys the window, and
// Xlib's default answer to the game's next drawing used to end the process with code 1.
TEST(CommandLine, AWindowDestroyedWithNoWindowManagerEndsWithTheSummaryAndCode0) {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "needs Debian's xvfb and xdotool";
    TempDir dir("cli-window");
    const std::string d = dir.string();
    // As a file, so that the shell's own expansions stay the script's. Xvfb picks a free display.
    std::ofstream(dir / "close.sh")
        << "cd '" << d << "'\n"
        << "Xvfb -displayfd 3 -screen 0 800x1100x24 3>display >/dev/null 2>&1 & x=$!\n"
        << "for i in $(seq 100); do [ -s display ] && break; sleep 0.1; done\n"
        << "export DISPLAY=:$(cat display)\n"
        << "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" JELLY_BINARY "' --data-dir . >out 2>&1 & g=$!\n"
        << "w=$(timeout 20 xdotool search --sync --pid $g 2>/dev/null | head -1); sleep 1\n"
        << "xdotool windowclose $w\n"
        << "( sleep 20; kill $g ) 2>/dev/null & k=$!\n"
        << "wait $g; code=$?; kill $k $x 2>/dev/null; exit $code\n";
    const int status = std::system(("bash '" + d + "/close.sh'").c_str());
    std::ifstream out(dir / "out");
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("summary: "), std::string::npos) << text;
}

}  // namespace
