// Kills a process that saves settings in a loop at random moments, and checks after every kill that
// the file loads cleanly and holds either the last value the saver confirmed or the one it was saving.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

struct Saver {
    pid_t pid = -1;
    int out = -1;  // the saver's standard output
};

Saver Start(const std::filesystem::path& file) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(JELLY_SETTINGS_SAVER, JELLY_SETTINGS_SAVER, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Reads up to the saver's first line: it is running.
std::string WaitUntilReady(int fd) {
    std::string text;
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
        text += c;
        if (c == '\n') break;
    }
    return text;
}

// The last whole number the saver wrote after `text`, or `none` when it confirmed nothing.
int LastConfirmed(int fd, int none, std::string text) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    const size_t end = text.rfind('\n');
    if (end == std::string::npos) return none;
    const size_t start = text.rfind('\n', end - 1);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    return std::stoi(text.substr(first, end - first));
}

int KillCount() {
    const char* n = std::getenv("JELLY_SETTINGS_KILLS");
    return n ? std::atoi(n) : 30;
}

TEST(SettingsCrash, AKilledSaveLeavesTheOldOrTheNewValues) {
    TempFolder dir;
    const auto file = dir / "settings.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Mostly within the first saves, where a kill lands mid-write most often, now and then later.
    std::uniform_int_distribution<int> microseconds(0, 30000);

    int before = 0;  // the counter in the file before this round
    int newValues = 0;
    int midSave = 0;  // kills that left a temporary file: the saver was inside a save
    const int kills = KillCount();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Saver saver = Start(file);
        ASSERT_GT(saver.pid, 0);
        std::string start = WaitUntilReady(saver.out);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ASSERT_EQ(::kill(saver.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(saver.pid, &status, 0), saver.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << status;
        const int confirmed = LastConfirmed(saver.out, before, std::move(start));
        ::close(saver.out);

        bool temporaryLeft = false;
        for (const auto& name : dir.Names()) temporaryLeft |= name != "settings.json";
        midSave += temporaryLeft;

        log::Capture capture;
        SettingsStore loaded(file);
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
        const int counter = loaded.GetInt("Counter", 0);
        EXPECT_TRUE(counter == confirmed || counter == confirmed + 1)
            << "file holds " << counter << ", saver had confirmed " << confirmed;
        if (counter > 0) {
            EXPECT_EQ(loaded.GetString("Echo"), std::to_string(counter)) << "values from two saves mixed";
            EXPECT_EQ(loaded.GetString("Filler 199"), std::to_string(counter) + std::string(64, 'x'));
        }
        for (const auto& name : dir.Names()) EXPECT_TRUE(name == "settings.json") << "left behind: " << name;
        newValues += counter == confirmed + 1;
        before = counter;
        if (HasFailure()) break;
    }
    // Without kills inside a save this test would prove nothing.
    EXPECT_GT(midSave, 0) << "no kill landed inside a save";
    RecordProperty("kills", kills);
    RecordProperty("kills_inside_a_save", midSave);
    RecordProperty("kills_after_rename_before_report", newValues);
    std::printf("%d kills: %d inside a save, %d after the rename\n", kills, midSave, newValues);
}

}  // namespace
}  // namespace engine
