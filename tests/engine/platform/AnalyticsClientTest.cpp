/*
 * Checks the two ways an analytics client keeps progression events: appended as JSON lines to a
 * file in a data folder, or held in memory when it is given no folder. The file tests often lay
 * down the state an earlier launch would have left, call Initialize, send events and then read the
 * raw file back. Initialize comes before sending, since it repairs or sets aside the event file
 * and counts the session; every further client initialized on the same folder plays the part of
 * another launch. A manual clock makes the expected times exact.
 */
#include "engine/platform/AnalyticsClient.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// Reads the file afresh on each call, so it shows what is on disk at that moment. Text after the
// last newline counts as a line too, so a torn tail would show up in the count; an empty file
// gives no lines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream in(TempFolder::ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The order of the members matters: the folder and the events path are both built from the
// temporary directory, which therefore has to be constructed first and destroyed last.
struct AnalyticsFolder : ::testing::Test {
    TempFolder dir;
    DataFolder folder = *DataFolder::Open(dir.Path());
    ManualClock clock{ManualClock(Clock::TimePoint{}).At(2025, 1, 31, 18, 4, 5)};
    std::filesystem::path events = dir / "analytics.jsonl";
};

// A level played: start, then fail, then complete, each on its own line as it happens.
TEST_F(AnalyticsFolder, EachProgressionIsALineInTheFileTheMomentItIsSent) {
    AnalyticsClient client(folder, &clock);
    client.Initialize();
    client.SendProgression(ProgressionStatus::Start, "Level_0");
    // Read by another reader while the client is still open: the event is already on disk.
    ASSERT_EQ(Lines(events).size(), 1u);
    // Comparing the whole text, not the parsed object, also pins the order of the keys, the
    // milliseconds and the trailing Z.
    EXPECT_EQ(
        Lines(events)[0],
        R"({"type":"progression","status":"start","id":"Level_0","time":"2025-01-31T18:04:05.000Z","session":1})");

    // 61 seconds carry over into the minutes: 18:04:05 becomes 18:05:06, which the last event must
    // show.
    clock.Advance(std::chrono::seconds(61));
    client.SendProgression(ProgressionStatus::Fail, "Level_4");
    client.SendProgression(ProgressionStatus::Complete, "Level_4");
    const auto lines = Lines(events);
    ASSERT_EQ(lines.size(), 3u);
    const char* statuses[] = {"start", "fail", "complete"};
    for (size_t i = 0; i < lines.size(); ++i) {
        nlohmann::json event = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(event["status"], statuses[i]);
        EXPECT_EQ(event.size(), 5u) << "nothing but type, status, id, time and session";
    }
    EXPECT_EQ(nlohmann::json::parse(lines[2])["time"], "2025-01-31T18:05:06.000Z");
    EXPECT_TRUE(client.Events().empty()) << "a file client keeps nothing in memory";
}

TEST_F(AnalyticsFolder, EveryLaunchIsANewSessionAndAppendsToTheSameFile) {
    for (int launch = 1; launch <= 3; ++launch) {
        // Each client is destroyed at the end of its round, so the next one can learn the session
        // number only from what is stored in the folder.
        AnalyticsClient client(folder, &clock);
        client.Initialize();
        client.Initialize();  // a second call is no new session
        EXPECT_EQ(client.Session(), launch);
        client.SendProgression(ProgressionStatus::Start, "Level_" + std::to_string(launch));
    }
    const auto lines = Lines(events);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nlohmann::json::parse(lines[i])["session"], i + 1);
}

TEST_F(AnalyticsFolder, LinesHoldNothingAboutTheMachineOrThePlayer) {
    AnalyticsClient client(folder, &clock);
    client.Initialize();
    client.SendProgression(ProgressionStatus::Complete, "Level_12");
    const std::string text = TempFolder::ReadFile(events);
    const char* user = std::getenv("USER");
    const char* home = std::getenv("HOME");
    // The variable may be unset, and an empty one must be skipped too: searching for an empty
    // string succeeds at position 0 in any text, which would fail the check.
    if (user && *user) {
        EXPECT_EQ(text.find(user), std::string::npos);
    }
    if (home && *home) {
        EXPECT_EQ(text.find(home), std::string::npos);
    }
    EXPECT_EQ(text.find(dir.Path().string()), std::string::npos);
}

// Lines are whole or absent: what a crash left of a line is cut off at the next start, whole lines
// before it stay, and a file of nothing but a torn line starts empty.
TEST_F(AnalyticsFolder, ATornTailFromACrashIsDroppedAtTheNextStart) {
    const std::string whole = R"({"type":"progression","status":"start","id":"Level_0","time":"t","session":1})";
    for (const std::string& before : {whole + "\n", std::string()}) {
        SCOPED_TRACE(before.empty() ? "only a torn line" : "a whole line and a torn one");
        // The tail has no newline and ends in the middle of a string, as an interrupted append
        // would leave it.
        TempFolder::WriteFile(events, before + "{\"type\":\"progression\",\"status\":\"sta");
        AnalyticsClient client(folder, &clock);
        client.Initialize();
        // Checked before anything is sent, so it is Initialize that does the trimming and not the
        // first write.
        EXPECT_EQ(TempFolder::ReadFile(events), before);
        client.SendProgression(ProgressionStatus::Start, "Level_1");
        const auto lines = Lines(events);
        ASSERT_EQ(lines.size(), before.empty() ? 1u : 2u);
        for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

// A disk that fills in the middle of a line (a file size limit stands in for it): the part that
// made it is cut off again, and the lines written once there is room are whole.
TEST_F(AnalyticsFolder, ALineTheDiskHadNoRoomForLeavesNoTrace) {
    AnalyticsClient client(folder, &clock);
    client.Initialize();
    client.SendProgression(ProgressionStatus::Start, "Level_0");
    const auto full = std::filesystem::file_size(events);

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error that the client can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An unprivileged process may raise that again up to the hard
    // limit, but could not restore a lowered hard limit.
    struct rlimit tight = old;
    tight.rlim_cur = full + 20;  // room for the start of the next line only
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    {
        log::Capture capture;
        client.SendProgression(ProgressionStatus::Fail, "Level_0");
        EXPECT_TRUE(capture.Contains("analytics event not stored"));
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The old handler returns only after the limit has been lifted, so no write meets both the
    // tight limit and the default action.
    std::signal(SIGXFSZ, previous);
    // The same size as before the failed send means that the up to 20 bytes that fitted were cut
    // off again.
    EXPECT_EQ(std::filesystem::file_size(events), full);

    client.SendProgression(ProgressionStatus::Complete, "Level_0");
    const auto lines = Lines(events);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["status"], "complete");
}

TEST_F(AnalyticsFolder, ALargeFileIsSetAsideAtStartUp) {
    // One byte over the threshold. Newlines alone make every line complete, so the repair of a
    // torn tail has nothing to remove and the size can be compared exactly afterwards.
    TempFolder::WriteFile(events, std::string(AnalyticsClient::kRotateBytes + 1, '\n'));
    AnalyticsClient client(folder, &clock);
    client.Initialize();
    client.SendProgression(ProgressionStatus::Start, "Level_1");
    EXPECT_EQ(Lines(events).size(), 1u);
    // The old content is moved to the numbered name in full, while the new file holds just the
    // event sent above.
    EXPECT_EQ(std::filesystem::file_size(dir / "analytics.jsonl.1"), AnalyticsClient::kRotateBytes + 1);
}

TEST_F(AnalyticsFolder, ADamagedSessionCountStartsOverWithAWarning) {
    // Valid JSON, but with text where a number is needed, so a check for parse errors alone would
    // not catch it.
    TempFolder::WriteFile(dir / "analytics-session.json", "{\"session\": \"many\"}");
    log::Capture capture;
    AnalyticsClient client(folder, &clock);
    client.Initialize();
    EXPECT_EQ(client.Session(), 1);
    EXPECT_TRUE(capture.Contains("session"));
    // A second launch reads 2, which shows that the first one replaced the damaged count on disk
    // and did not merely assume 1 in memory.
    AnalyticsClient next(folder, &clock);
    next.Initialize();
    EXPECT_EQ(next.Session(), 2);
}

// A launch killed while it counted its session leaves the temporary of that write; the next
// launch clears it and still counts on from the file itself.
TEST_F(AnalyticsFolder, TheSessionWriteAKilledLaunchLeftIsRemoved) {
    TempFolder::WriteFile(dir / "analytics-session.json", "{\"session\":4}\n");
    TempFolder::WriteFile(dir / "analytics-session.json.tmp-Kl1led", "{\"sess");
    // The suffix here has seven characters, against six in the one above, so the name does not
    // have the form of the writer's own temporaries.
    TempFolder::WriteFile(dir / "analytics-session.json.tmp-notOurs", "kept");
    AnalyticsClient client(folder, &clock);
    client.Initialize();
    EXPECT_EQ(client.Session(), 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics-session.json.tmp-Kl1led"));
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics-session.json.tmp-notOurs"))
        << "only the writer's own temporaries go";
}

TEST(AnalyticsClient, InMemoryItRecordsWhatWasSent) {
    ManualClock clock(ManualClock(Clock::TimePoint{}).At(2025, 6, 1, 0, 0, 0));
    // The client below is given no clock, so the time it records has to come from the overridden
    // global one.
    Clock::Override use(clock);
    AnalyticsClient client;
    client.Initialize();
    client.SendProgression(ProgressionStatus::Start, "Level_0");
    client.SendProgression(ProgressionStatus::Complete, "Level_0");
    ASSERT_EQ(client.Events().size(), 2u);
    EXPECT_EQ(client.Events()[1],
              (AnalyticsEvent{ProgressionStatus::Complete, "Level_0", "2025-06-01T00:00:00.000Z", 1}));
}

TEST(AnalyticsClient, RefusesIdsAndEarlyEventsWithAWarning) {
    AnalyticsClient client;
    log::Capture capture;
    client.SendProgression(ProgressionStatus::Start, "Level_0");
    // Sent twice to show that the early-event warning is given once and not for each event.
    client.SendProgression(ProgressionStatus::Start, "Level_0");
    EXPECT_EQ(capture.Lines().size(), 1u) << "one warning for events before Initialize";
    client.Initialize();
    // Drops the early-event warning so that the count below covers the refused ids alone: six ids,
    // six warnings, one for each.
    capture.Clear();
    for (const std::string& id : std::vector<std::string>{"", "Level/0", "/home/someone", "Level\n0",
                                                          "{\"x\":1}", std::string(65, 'a')})
        client.SendProgression(ProgressionStatus::Fail, id);
    EXPECT_TRUE(client.Events().empty());
    EXPECT_EQ(capture.Lines().size(), 6u);
    // The 64-character id is the longest accepted; the 65-character one above is just over the
    // limit.
    for (const std::string& id :
         std::vector<std::string>{"Level_12", "World 1 - Stage (2)!?", std::string(64, 'a')}) {
        EXPECT_TRUE(AnalyticsClient::IsValidId(id)) << id;
    }
}

TEST(AnalyticsClient, AnOverrideRedirectsTheGlobalClient) {
    AnalyticsClient mine;
    AnalyticsClient::Override use(mine);
    // While the override is in place, Global() leads to the local client, so initializing and
    // sending through it must show up in that client's events.
    AnalyticsClient::Global().Initialize();
    AnalyticsClient::Global().SendProgression(ProgressionStatus::Start, "Level_3");
    ASSERT_EQ(mine.Events().size(), 1u);
    EXPECT_EQ(mine.Events()[0].id, "Level_3");
}

}  // namespace
}  // namespace engine
