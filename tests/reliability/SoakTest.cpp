// A long headless autoplay, 500 levels in one process: it ends by itself with code 0, the
// sanitizers (in a sanitizer build) report nothing, and the resident memory after level 500 is
// within 5 % of what it was after level 50: nothing piles up from level to level.
#include <string>

#include <gtest/gtest.h>

#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

TEST(Soak, FiveHundredLevelsEndCleanAndHoldTheirMemory) {
    TempDir dir;
    long at50 = -1, at500 = -1;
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
        if (decided == 50) at50 = ResidentKiB(pid);
        if (decided == 500) at500 = ResidentKiB(pid);
        return false;
    };
    // One level past the last one measured, so that the process is surely alive when it is read.
    const JellyRun run = RunJelly({"--headless", "--autoplay", "--levels", "501", "--seed", "500",
                                   "--data-dir", (dir / "data").string()},
                                  options);
    ASSERT_FALSE(run.wentQuiet) << "no level decided for " << options.quietSeconds << " s after " << decided
                                << " levels: the game is stuck in a level; last lines:\n"
                                << run.out.substr(run.out.size() > 300 ? run.out.size() - 300 : 0);
    ASSERT_FALSE(run.timedOut) << "still playing after 4 hours, at level " << decided;
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err.substr(run.err.find(report), 4000);
    ASSERT_GT(at50, 0);
    ASSERT_GT(at500, 0);
    std::printf("resident after level 50: %ld KiB, after level 500: %ld KiB (%+.1f %%)\n", at50, at500,
                100.0 * static_cast<double>(at500 - at50) / static_cast<double>(at50));
    EXPECT_LE(at500, at50 + at50 / 20) << "memory grew by more than 5 % between level 50 and level 500";
}

}  // namespace
}  // namespace reliability
