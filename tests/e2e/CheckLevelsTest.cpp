// `jelly --check-levels`: every level of the list is loaded and copied once before any play, so a
// broken level file is found without playing up to it; play itself reads each level when reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/RunJelly.h"

namespace {

namespace fs = std::filesystem;

TEST(CheckLevels, PassesTheAuthoredLevelsAndStopsAtABrokenOneWithOneLine) {
    const fs::path assets = fs::path(JELLY_SOURCE_DIR) / "assets";
    const JellyRun good = RunJelly({"--check-levels", "--scene", (assets / "scenes" / "main.json").string()});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.out.find(" checked"), std::string::npos) << good.out;
    EXPECT_EQ(good.out.find("levels: 0 "), std::string::npos) << good.out;

    // A level far down the list, cut short: the run names its file, and how it was reached.
    TempDir dir("check-levels");
    fs::copy(assets, dir.path() / "assets", fs::copy_options::recursive);
    const fs::path broken = dir.path() / "assets" / "levels" / "level05.json";
    std::ofstream(broken, std::ios::trunc) << R"({ "objects": [ { "name": )";
    const JellyRun bad =
        RunJelly({"--check-levels", "--scene", (dir.path() / "assets" / "scenes" / "main.json").string()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("level05.json"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("levelTemplate"), std::string::npos) << bad.err;
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
}

// Play reads a level file only when it reaches the level: a bad fifth level does not stop the
// game from starting, and is refused (one line, code 2) when play gets there, with the stored
// progress sent back to level 1 so the next launch starts.
TEST(CheckLevels, PlayStartsPastABrokenLaterLevelAndRefusesItWhenReached) {
    TempDir dir("lazy-levels");
    fs::copy(fs::path(JELLY_SOURCE_DIR) / "assets", dir.path() / "assets", fs::copy_options::recursive);
    std::ofstream(dir.path() / "assets" / "levels" / "level05.json", std::ios::trunc) << R"({ "objects": [ )";
    const fs::path data = dir.path() / "data";
    const std::vector<std::string> play{"--headless", "--frames", "30", "--data-dir", data.string(), "--scene",
                                        (dir.path() / "assets" / "scenes" / "main.json").string()};

    const JellyRun first = RunJelly(play);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("summary:"), std::string::npos) << first.out;

    std::ofstream(data / "settings.json", std::ios::trunc) << R"({"CurrentLevel": 4})";
    const JellyRun reached = RunJelly(play);
    EXPECT_EQ(reached.exitCode, 2) << reached.err;
    EXPECT_NE(reached.err.find("level05.json"), std::string::npos) << reached.err;
    EXPECT_EQ(std::count(reached.err.begin(), reached.err.end(), '\n'), 1) << reached.err;
    EXPECT_EQ(reached.out.find("summary:"), std::string::npos) << reached.out;
    std::stringstream stored;
    stored << std::ifstream(data / "settings.json").rdbuf();
    EXPECT_NE(stored.str().find("\"CurrentLevel\": 0"), std::string::npos) << stored.str();

    const JellyRun again = RunJelly(play);
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

}  // namespace
