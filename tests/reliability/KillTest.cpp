// The game killed at random moments while it plays (SIGKILL: no chance to save or close anything),
// then started again from what it left. Every time: the settings load without a word of complaint,
// the level reached never goes back, and is never behind the last level the game reported won by
// more than the frame in flight; the analytics log holds whole events only; the session count goes
// up by one at most per launch; and nothing half-written is left once the game has started again.
// 20 kills in the regular run; JELLY_GAME_KILLS sets the number (200 in the long run).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

int Kills() {
    const char* n = std::getenv("JELLY_GAME_KILLS");
    return n ? std::max(1, std::atoi(n)) : 20;
}

int LastWon(const std::string& out) {
    int last = 0;
    for (const std::string& line : Lines(out)) {
        int n = 0;
        if (std::sscanf(line.c_str(), "level %d: won", &n) == 1 && line.find(": won") != std::string::npos)
            last = std::max(last, n);
    }
    return last;
}

TEST(GameKill, KilledAtRandomMomentsTheGameKeepsItsProgressAndItsFiles) {
    TempDir dir;
    const fs::path data = dir / "data";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // From the first instants of start-up to well into play, where saves follow each level: the
    // window grows with how long this build takes to start (a sanitizer build takes seconds).
    const auto before = std::chrono::steady_clock::now();
    const JellyRun first =
        RunJelly({"--headless", "--frames", "1", "--data-dir", (dir / "calibration").string()});
    ASSERT_EQ(first.exitCode, 0) << Excerpt(first.err);
    const auto startup =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before)
            .count();
    // From 1 ms: a delay of 0 would mean no kill at all, and the autoplay run would go on to time out.
    std::uniform_int_distribution<int> lifetime(1, static_cast<int>(3 * startup) + 3000);

    int reached = 0;  // "CurrentLevel" after the last kill
    int session = 0;
    int killedInPlay = 0;
    const int kills = Kills();
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        JellyOptions options;
        options.killAfterMs = lifetime(random);
        const JellyRun run = RunJelly(
            {"--headless", "--autoplay", "--data-dir", data.string(), "--seed", std::to_string(k + 1)},
            options);
        ASSERT_EQ(run.exitCode, 128 + 9) << "the game ended by itself after " << options.killAfterMs
                                         << " ms (a kill was due): " << Excerpt(run.err);
        EXPECT_EQ(run.err.find("ERROR: AddressSanitizer"), std::string::npos) << Excerpt(run.err, 200);
        const int won = LastWon(run.out);
        killedInPlay += won > 0;

        engine::log::Capture capture;
        engine::SettingsStore settings(data / "settings.json");
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
        const int level = settings.GetInt("CurrentLevel", 0);
        EXPECT_GE(level, reached) << "progress went back";
        EXPECT_GE(level, won - 1) << "the game reported level " << won << " won; the file holds " << level;
        reached = level;

        if (std::ifstream events{data / "analytics.jsonl"}) {
            std::string line;
            int n = 0;
            while (std::getline(events, line)) {
                ++n;
                const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
                ASSERT_TRUE(event.is_object() && event.contains("type")) << "line " << n << ": " << line;
            }
        }
        if (std::ifstream file{data / "analytics-session.json"}) {
            const nlohmann::json state = nlohmann::json::parse(file, nullptr, false);
            ASSERT_FALSE(state.is_discarded()) << "the session file is not JSON";
            int now = 0;
            for (const auto& [key, value] : state.items())
                if (value.is_number_integer()) now = std::max(now, value.get<int>());
            EXPECT_GE(now, session);
            EXPECT_LE(now, session + 1);
            session = now;
        }
        if (HasFailure()) break;
    }

    // Started once more and let be: whatever a kill left half-written is gone.
    const JellyRun clean = RunJelly({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(clean.exitCode, 0) << Excerpt(clean.err);
    const std::set<std::string> expected{"settings.json", "analytics.jsonl", "analytics.jsonl.1",
                                         "analytics-session.json"};
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_TRUE(expected.count(entry.path().filename().string()))
            << "left behind: " << entry.path().filename();
    EXPECT_GT(killedInPlay, 0) << "no kill landed after a level was won";
    std::printf("%d kills, %d after a level was won; level %d reached, %d sessions counted\n", kills,
                killedInPlay, reached, session);
}

// What a kill inside a save leaves, made on purpose: the temporary that was being written beside
// each file the game replaces whole. The next start removes them all, and the files themselves
// load as they were.
TEST(GameKill, TheNextStartRemovesWhatAKilledSaveLeft) {
    TempDir dir;
    const fs::path data = dir / "data";
    const JellyRun first = RunJelly({"--headless", "--frames", "5", "--data-dir", data.string()});
    ASSERT_EQ(first.exitCode, 0) << Excerpt(first.err);
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() == ".jsonl") continue;  // appended to, never replaced
        std::ofstream(entry.path().string() + ".tmp-Kl1led") << "{\"half";
    }
    const JellyRun second = RunJelly({"--headless", "--frames", "5", "--data-dir", data.string()});
    ASSERT_EQ(second.exitCode, 0) << Excerpt(second.err);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "left behind: " << entry.path().filename();
}

}  // namespace
}  // namespace reliability
