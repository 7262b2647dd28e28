// The game binary played through: a scripted pointer, the level lines and the summary on standard
// output, --levels, a relaunch that resumes where the player was, the analytics file, retention
// days on a set clock, the built-in player over the test levels and over every authored one, and
// the flailing player winning the first levels and losing a later one, then pressing Replay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunJelly.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = std::string(E2E_ASSETS) + "/scenes/game.json";

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json Settings(const fs::path& dir) {
    const std::string text = Slurp(dir / "settings.json");
    return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
}

void StartAt(const fs::path& dir, int level) {
    std::ofstream(dir / "settings.json") << "{\"CurrentLevel\": " << level << "}\n";
}

// A press after frame 30 and a release, low on the left where a still finger turns nothing.
fs::path TapScript(const fs::path& dir) {
    std::ofstream(dir / "tap.txt") << "# the first touch of the game\n40 press 20% 35%\n42 release 20% 35%\n";
    return dir / "tap.txt";
}

struct Decided {
    int level;
    bool won;
    float seconds;
};

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The level lines of a run, in order: "level <n>: won after <s> s", one decimal.
std::vector<Decided> LevelLines(const std::string& out) {
    std::vector<Decided> found;
    for (const std::string& line : Lines(out)) {
        Decided d{};
        char outcome[8] = {};
        char unit = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "level %d: %7s after %f %c%n", &d.level, outcome, &d.seconds, &unit,
                        &used) != 4 ||
            unit != 's' || std::size_t(used) != line.size())
            continue;
        EXPECT_TRUE(line.find('.') != std::string::npos && line.find('.') + 3 == line.size() - 1) << line;
        d.won = std::string(outcome) == "won";
        EXPECT_TRUE(d.won || std::string(outcome) == "lost") << line;
        found.push_back(d);
    }
    return found;
}

// The summary line, the last of the run.
std::string Summary(const std::string& out) {
    const std::vector<std::string> lines = Lines(out);
    return lines.empty() ? "" : lines.back();
}

TEST(Play, AScriptedTouchPlaysTheFirstLevelWhichIsReportedStoredAndSentToAnalytics) {
    const TempDir dir("play-script");
    const JellyRun run =
        RunJelly({"--headless", "--scene", kGame, "--data-dir", dir.string(), "--input-script",
                  TapScript(dir).string(), "--levels", "1", "--frames", "3000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Decided> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].level, 1);
    EXPECT_TRUE(lines[0].won);
    // Started at frame 40, popped a little later: simulated seconds, not frames.
    EXPECT_GT(lines[0].seconds, 0.2f);
    EXPECT_LT(lines[0].seconds, 2.0f);
    EXPECT_EQ(Summary(run.out).substr(0, 29), "summary: won=1 lost=0 frames=") << run.out;
    EXPECT_EQ(Settings(dir).value("CurrentLevel", -1), 1);

    const std::string events = Slurp(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("status":"start","id":"Level_0")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("status":"complete","id":"Level_0")"), std::string::npos) << events;
}

TEST(Play, ALossIsReportedAndTheLevelIsPlayedAgainUntilTheAskedCountOfLevels) {
    // A scripted touch that leaves the board alone: the built-in player would save this level.
    const TempDir dir("play-loss");
    StartAt(dir, 2);  // the bomb that falls onto two thorns
    // The first touch, then Replay on the game-over popup (the middle of the screen, lower down).
    std::ofstream(dir / "replay.txt") << "40 press 20% 35%\n42 release 20% 35%\n"
                                      << "150 press 50% 34%\n153 release 50% 34%\n";
    const JellyRun run =
        RunJelly({"--headless", "--scene", kGame, "--data-dir", dir.string(), "--input-script",
                  (dir / "replay.txt").string(), "--levels", "2", "--frames", "3000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Decided> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const Decided& d : lines) {
        EXPECT_EQ(d.level, 3);
        EXPECT_FALSE(d.won);
    }
    EXPECT_EQ(Summary(run.out).substr(0, 22), "summary: won=0 lost=2 ");
    EXPECT_EQ(Settings(dir).value("CurrentLevel", -1), 2);
    const std::string events = Slurp(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("status":"fail","id":"Level_2")"), std::string::npos) << events;
}

TEST(Play, ARelaunchResumesAtTheLevelAfterTheOneWon) {
    const TempDir dir("play-resume");
    const JellyRun first =
        RunJelly({"--headless", "--scene", kGame, "--data-dir", dir.string(), "--input-script",
                  TapScript(dir).string(), "--levels", "1", "--frames", "3000"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const JellyRun second =
        RunJelly({"--headless", "--scene", kGame, "--data-dir", dir.string(), "--autoplay", "--levels", "1"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<Decided> lines = LevelLines(second.out);
    ASSERT_EQ(lines.size(), 1u) << second.out;
    EXPECT_EQ(lines[0].level, 2);
    EXPECT_TRUE(lines[0].won);
    EXPECT_EQ(Settings(dir).value("CurrentLevel", -1), 2);
    // Both launches wrote to the same events file, each in a session of its own.
    const std::string events = Slurp(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("id":"Level_1","time")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("session":2)"), std::string::npos) << events;
}

TEST(Play, RetentionDaysAreCountedOnTheCalendarOfTheClockGiven) {
    const TempDir dir("play-retention");
    auto launch = [&](const std::string& clock) {
        return RunJelly(
            {"--headless", "--scene", kGame, "--data-dir", dir.string(), "--frames", "5", "--clock", clock});
    };
    struct Case {
        const char* clock;
        const char* logged;  // the retention line of this launch, or none
    };
    const Case cases[] = {
        {"2024-05-01 22:30:00", nullptr},            // the first run
        {"2024-05-02 08:00:00", "Day 1 Retention"},  // the next calendar day, under 24 hours on
        {"2024-05-02 21:00:00", nullptr},            // that day again: counted once
        {"2024-05-03 12:00:00", nullptr},            // there is no day 2
        {"2024-05-04 00:10:00", "Day 3 Retention"},
        {"2024-06-01 12:00:00", nullptr},  // a month on: too late for day 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        const JellyRun run = launch(c.clock);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const char* day : {"Day 1 Retention", "Day 3 Retention", "Day 7 Retention"}) {
            const bool wanted = c.logged && std::string(c.logged) == day;
            EXPECT_EQ(run.err.find(std::string("[info] ") + day) != std::string::npos, wanted) << day << "\n"
                                                                                               << run.err;
        }
    }
    const nlohmann::json settings = Settings(dir);
    EXPECT_TRUE(settings.contains("FirstRunDate"));
    EXPECT_EQ(settings.value("Day 1 Retention", 0), 1);
    EXPECT_EQ(settings.value("Day 3 Retention", 0), 1);
    EXPECT_FALSE(settings.contains("Day 7 Retention"));

    const JellyRun bad = launch("yesterday");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--clock \"yesterday\""), std::string::npos) << bad.err;
}

TEST(Play, AnInputScriptThatCannotBeUsedIsRefusedWithItsLineAndCode2) {
    const TempDir dir("play-badscript");
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"40 press 10 10\n30 release 10 10\n", ":2: frame 30 comes after frame 40"},
        {"40 push 10 10\n", ":1: unknown action \"push\""},
        {"# no press\n40 release 10 10\n", ":2: release without a press"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "bad.txt") << c.text;
        const JellyRun run = RunJelly({"--headless", "--scene", kGame, "--data-dir", dir.string(), "--frames",
                                       "5", "--input-script", (dir / "bad.txt").string()});
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.err.find((dir / "bad.txt").string() + c.fault), std::string::npos) << run.err;
    }
    const JellyRun missing = RunJelly(
        {"--headless", "--scene", kGame, "--frames", "5", "--input-script", (dir / "none.txt").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.txt: cannot read the input script"), std::string::npos) << missing.err;
}

TEST(Play, TheBuiltInPlayerTurnsTheBoardToWinLevelsThatNeedTurning) {
    const TempDir dir("play-autoplay");
    StartAt(dir, 4);  // a tilt, a shelf to fall from, a bomb behind a low wall
    const JellyRun run = RunJelly({"--headless", "--scene", kGame, "--data-dir", dir.string(), "--autoplay",
                                   "--levels", "3", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Decided> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].level, 5 + i);
        EXPECT_TRUE(lines[i].won) << "level " << lines[i].level;
        EXPECT_LT(lines[i].seconds, 60.0f) << "level " << lines[i].level;
    }
}

// Every authored level, as shipped, won by the built-in player at the first try: a stretch of ten
// levels per case, so that the stretches run side by side.
class EveryAuthoredLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryAuthoredLevel, IsWonByTheBuiltInPlayer) {
    const int first = GetParam();  // 1-based
    const int count = 10;
    const TempDir dir("authored" + std::to_string(first));
    StartAt(dir, first - 1);
    const JellyRun run = RunJelly({"--headless", "--data-dir", dir.string(), "--autoplay", "--levels",
                                   std::to_string(count), "--seed", "1"},
                                  600);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    std::vector<int> wins, want;
    for (const Decided& d : LevelLines(run.out)) {
        EXPECT_TRUE(d.won) << "level " << d.level << " lost after " << d.seconds << " s";
        EXPECT_LE(d.seconds, 120.0f) << "level " << d.level << " took too long";
        if (d.won) wins.push_back(d.level);
    }
    for (int level = first; level < first + count; ++level) want.push_back(level);
    EXPECT_EQ(wins, want) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryAuthoredLevel, ::testing::Values(1, 11, 21, 31),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "From" + std::to_string(p.param);
                         });

// The flailing player, spinning blindly, wins the teaching levels one after the other.
TEST(Play, TheFlailerWinsTheTeachingLevels) {
    const TempDir dir("flail-teaching");
    const JellyRun run = RunJelly(
        {"--headless", "--data-dir", dir.string(), "--autoplay", "flail", "--levels", "5", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const std::vector<Decided> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].level, i + 1);
        EXPECT_TRUE(lines[i].won) << "level " << lines[i].level;
    }
}

// A level lost in play, through the pointer as a finger would lose it: the flailer spins a bomb out
// of its basket onto a thorn, then presses Replay on the game-over popup, and the same level is
// played again.
TEST(Play, ALevelLostByFlailingIsReplayedFromTheGameOverPopup) {
    const TempDir dir("flail-replay");
    StartAt(dir, 11);  // the bomb between two cups
    const JellyRun run = RunJelly({"--headless", "--data-dir", dir.string(), "--autoplay", "flail", "--levels",
                                   "2", "--seed", "1", "--frames", "20000"});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const std::vector<Decided> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0].level, 12);
    EXPECT_FALSE(lines[0].won);
    EXPECT_EQ(lines[1].level, 12) << "Replay did not bring the same level back";
    EXPECT_NE(Summary(run.out).find("lost="), std::string::npos);
    EXPECT_EQ(Settings(dir).value("CurrentLevel", -1), lines[1].won ? 12 : 11);
    // Both plays of the level were started, and the first one failed.
    const std::string events = Slurp(dir / "analytics.jsonl");
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = events.find(what); at != std::string::npos; at = events.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(R"("status":"start","id":"Level_11")"), 2u) << events;
    EXPECT_GE(count(R"("status":"fail","id":"Level_11")"), 1u) << events;
}

}  // namespace
