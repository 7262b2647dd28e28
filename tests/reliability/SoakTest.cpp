// A long headless autoplay, 500 levels in one process: it ends by itself with code 0, the
// sanitizers (in a sanitizer build) report nothing, and the resident memory after level 500 is
// within 5 % of what it was after level 50: nothing piles up from level to level.
// JELLY_SOAK_LEVELS=N plays N levels instead (memory then compared at N / 10 and N), for a shorter
// run that finds faults before the long one.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

int Levels() {
    const char* n = std::getenv("JELLY_SOAK_LEVELS");
    return n ? std::max(10, std::atoi(n)) : 500;
}

TEST(Soak, FiveHundredLevelsEndCleanAndHoldTheirMemory) {
    TempDir dir;
    const int levels = Levels();
    const int early = levels / 10;
    long atEarly = -1, atLast = -1;
    int decided = 0;
    JellyOptions options;
    options.timeoutSeconds = 4 * 3600;
    // Every level is decided within a few simulated minutes; a run that reports nothing for this
    // long is stuck in one (even under the sanitizers a level takes well under a minute).
    options.quietSeconds = 600;
    options.onLine = [&](std::string_view line, pid_t pid) {
        if (line.rfind("level ", 0) != 0) return false;
        ++decided;
        // Read at once: the process is between frames of the level that follows.
        if (decided == early) atEarly = ResidentKiB(pid);
        if (decided == levels) atLast = ResidentKiB(pid);
        return false;
    };
    // One level past the last one measured, so that the process is surely alive when it is read.
    const JellyRun run = RunJelly({"--headless", "--autoplay", "--levels", std::to_string(levels + 1),
                                   "--seed", "500", "--data-dir", (dir / "data").string()},
                                  options);
    ASSERT_FALSE(run.wentQuiet) << "no level decided for " << options.quietSeconds << " s after " << decided
                                << " levels: the game is stuck in a level; last lines:\n"
                                << run.out.substr(run.out.size() > 300 ? run.out.size() - 300 : 0);
    ASSERT_FALSE(run.timedOut) << "still playing after 4 hours, at level " << decided;
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err.substr(run.err.find(report), 4000);
    ASSERT_GT(atEarly, 0);
    ASSERT_GT(atLast, 0) << "the game ended after " << decided << " levels";
    std::printf("resident after level %d: %ld KiB, after level %d: %ld KiB (%+.1f %%)\n", early, atEarly,
                levels, atLast, 100.0 * static_cast<double>(atLast - atEarly) / static_cast<double>(atEarly));
    EXPECT_LE(atLast, atEarly + atEarly / 20)
        << "memory grew by more than 5 % between level " << early << " and level " << levels;
}

}  // namespace
}  // namespace reliability
