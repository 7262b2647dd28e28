// `jelly --check-levels`: every level of the list is loaded and copied once before any play, so a
// broken level file is found without playing up to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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

}  // namespace
