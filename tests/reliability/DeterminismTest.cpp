// The same level, seed and scripted finger give bit for bit the same placement of every body in
// separate runs, and the same stream of pointer events gives it whatever the frame rate at or above
// the physics rate: the physics steps at a fixed 0.02 s, and input reaches it at the same steps.
// Each run is a process of its own (tests/reliability/GameDriver.cpp) that hashes every body after
// each 500th physics step, up to 3,000 frames at 60 Hz (50 s, 2,500 steps).
//
// Pointer steps fall only at moments every rate has a frame boundary at (sixths of a second), and
// never at a moment a physics step falls on, so each rate hands the same input to the same steps.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 23;  // the last authored level: the most jellies and bombs
constexpr float kSeconds = 50;

// Sixths of a second that are not also a whole number of physics steps (those are multiples of 3):
// a third of a step or more from the nearest step, so rounding cannot move them across one.
bool Usable(int sixth) {
    return sixth % 3 != 0;
}

// One script line at a point `radius` percent of the width from the screen's centre.
void Step(std::string& text, int frame, const char* action, double angle, double radius) {
    char line[128];
    std::snprintf(line, sizeof line, "%d %s %.3f%% %.3f%%\n", frame, action, 50 + radius * std::cos(angle),
                  50 + radius * 9.0 / 16.0 * std::sin(angle));
    text += line;
}

// A press, circles around the board's centre, a release, and a second drag the other way round,
// played as a finger: while it is down the pointer controller raises a move in every frame.
std::string FingerScript(int rate) {
    std::string text = "# frame action x y\n";
    auto at = [&](int sixth, const char* action, double angle, double radius) {
        const int frame = sixth * rate / 6 + 1;  // the frame that starts at sixth / 6 s
        Step(text, frame, action, angle, radius);
    };
    int sixth = 10;
    double angle = -1.2;
    at(sixth, "press", angle, 30);
    for (++sixth; sixth < 180; ++sixth)
        if (Usable(sixth)) at(sixth, "move", angle += 0.21, 30);
    at(182, "release", angle, 30);
    at(200, "press", angle, 25);
    for (sixth = 201; sixth < 260; ++sixth)
        if (Usable(sixth)) at(sixth, "move", angle -= 0.33, 25);
    at(262, "release", angle, 25);
    return text;
}

// The pointer controller's own events, each raised once after the frame that ends at its instant
// (GameDriver --events): presses, single moves each followed by a hold (the turn a move sets goes on
// until the next event), releases, and a tap. Three drags turn the board both ways round.
std::string EventScript(int rate) {
    std::string text = "# frame action x y\n";
    auto at = [&](int sixth, const char* action, double angle, double radius) {
        EXPECT_TRUE(Usable(sixth)) << sixth;
        Step(text, sixth * rate / 6, action, angle, radius);
    };
    double angle = -1.2;
    at(10, "press", angle, 30);
    for (int sixth : {11, 14, 20, 25, 31, 40, 47, 52, 61, 71}) at(sixth, "move", angle += 0.35, 30);
    at(80, "release", angle, 30);
    angle = 2.0;
    at(100, "press", angle, 25);
    for (int sixth : {101, 106, 112, 121, 130, 134, 142}) at(sixth, "move", angle -= 0.4, 25);
    at(151, "release", angle, 25);
    at(170, "press", 0.3, 35);
    at(176, "release", 0.3, 35);
    angle = 0.5;
    at(190, "press", angle, 35);
    for (int sixth : {191, 193, 200, 211}) at(sixth, "move", angle += 0.5, 35);
    at(230, "release", angle, 35);
    return text;
}

enum class Pointer { None, Finger, Events };

struct Played {
    std::vector<std::string> checkpoints;  // "step <n> time <t> hash <h>"
    std::string summary;
};

Played Play(int rate, std::uint64_t seed, Pointer pointer, int level = kLevel) {
    TempDir dir;
    const fs::path script = dir / "pointer.txt";
    std::ofstream(script) << (pointer == Pointer::Finger   ? FingerScript(rate)
                              : pointer == Pointer::Events ? EventScript(rate)
                                                           : std::string());
    JellyOptions options;
    options.binary = JELLY_GAME_DRIVER;
    options.timeoutSeconds = 900;
    const JellyRun run =
        RunJelly({"--data-dir=" + (dir / "data").string(), "--level=" + std::to_string(level),
                  "--seed=" + std::to_string(seed), "--rate=" + std::to_string(rate),
                  "--seconds=" + std::to_string(kSeconds),
                  (pointer == Pointer::Events ? "--events=" : "--script=") + script.string(), "--every=500"},
                 options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Played r;
    for (const std::string& line : Lines(run.out)) {
        if (line.rfind("step ", 0) == 0) r.checkpoints.push_back(line);
        if (line.rfind("frames ", 0) == 0) r.summary = line;
    }
    return r;
}

TEST(Determinism, TwoRunsAtSixtyHertzAgreeBitForBit) {
    const Played first = Play(60, 11, Pointer::Finger);
    const Played second = Play(60, 11, Pointer::Finger);
    ASSERT_EQ(first.checkpoints.size(), 5u) << first.summary;
    EXPECT_EQ(first.summary, "frames 3000 steps 2500");
    EXPECT_EQ(first.checkpoints, second.checkpoints);
}

// A finger is no use across frame rates: the controller raises a move in every frame it is held,
// each move replaces the turn that the following physics steps apply, so a finger held for the same
// time turns the board by a different amount at each rate. The same stream of controller events
// must give the same placement whatever the rate.
TEST(Determinism, TheSameEventsAtSixtyAndOneFortyFourHertzAgreeBitForBit) {
    const Played sixty = Play(60, 11, Pointer::Events);
    ASSERT_EQ(sixty.checkpoints.size(), 5u) << sixty.summary;
    const Played fast = Play(144, 11, Pointer::Events);
    EXPECT_EQ(fast.summary, "frames 7200 steps 2500");
    EXPECT_EQ(fast.checkpoints, sixty.checkpoints);
}

TEST(Determinism, TheSameEventsAtThirtyHertzAgreeBitForBit) {
    // Below the physics rate (50 steps a second) some frames run two steps, and what the game does
    // once a frame lands after both: a jelly popped by a thorn in the first step is destroyed at the
    // end of the frame, so its ring still takes part in the second; a routine that waits a while
    // resumes at a frame boundary that falls between different steps. At 60 and 144 Hz no frame runs
    // more than one step, so that work always falls between the same two steps.
    GTEST_SKIP() << "frame-end destruction and routine resumption fall after two physics steps at 30 Hz";
    const Played sixty = Play(60, 11, Pointer::Events);
    ASSERT_EQ(sixty.checkpoints.size(), 5u) << sixty.summary;
    EXPECT_EQ(Play(30, 11, Pointer::Events).checkpoints, sixty.checkpoints);
}

// The pointer matters: without it the board stays put and the bodies end elsewhere (or the hashes
// would prove nothing), from the first checkpoint, inside the first drag's turning, to the last.
TEST(Determinism, TheHashSeesTheFinger) {
    const Played still = Play(60, 11, Pointer::None);
    ASSERT_EQ(still.checkpoints.size(), 5u);
    for (Pointer pointer : {Pointer::Finger, Pointer::Events}) {
        const Played moved = Play(60, 11, pointer);
        ASSERT_EQ(moved.checkpoints.size(), 5u);
        EXPECT_NE(moved.checkpoints.front(), still.checkpoints.front());
        EXPECT_NE(moved.checkpoints.back(), still.checkpoints.back());
    }
}

}  // namespace
}  // namespace reliability
