// The profiler: sections timed per tag on a clock the test drives, summed, and written to the log
// as one summary in a fixed layout.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "LocaleGuard.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "kit/utils/Profile.h"

namespace {

using namespace std::chrono_literals;

const std::string kRule(28, '=');
const std::string kHeader = kRule + "\n\t\t\t\tProfile results:\n" + kRule + "\n";

std::string Footer(const std::string& runtime) {
    return "\n\n" + kRule + "\n\t\tTotal runtime: " + runtime + " seconds\n" + kRule;
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() : clock_(NextStart()) { Profile::Reset(); }

    // Moves the system clock and the stopwatch together, the way real time passes.
    void Advance(std::chrono::nanoseconds by) {
        clock_.Set(clock_.Now() + by);
        ticks_ += by;
    }

    // The fine clock keeps its anchor between tests; starting each test an hour after the last
    // one makes its first reading anchor afresh on this test's clocks.
    static engine::Clock::TimePoint NextStart() {
        static int test = 0;
        return engine::Clock::TimePoint{} + std::chrono::hours(24 * 365 * 50 + ++test);
    }

    engine::ManualClock clock_;
    engine::Clock::Override useClock_{clock_};
    Stopwatch::Duration ticks_{0};
    Stopwatch::Override useTicks_{[this] { return ticks_; }};
    engine::log::Capture log_;
};

TEST_F(ProfileTest, OneSectionGivesTheWholeSummaryAsOneLine) {
    Profile::StartProfile("Jelly mesh");
    Advance(500ms);
    Profile::EndProfile("Jelly mesh");
    Profile::PrintResults();

    const std::string entry = "Profile Jelly mesh took 0.500000000 seconds to complete over 1 "
                              "iteration, averaging 0.500000000 seconds per call";
    EXPECT_EQ(Profile::Results(), kHeader + "\n" + entry + Footer("0.500"));
    // One information line; the log writes its line feeds and tabs as escapes, so a log line stays
    // one line.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, engine::log::Level::Info);
    EXPECT_NE(log_.Lines()[0].text.find(entry), std::string::npos) << log_.Lines()[0].text;
}

TEST_F(ProfileTest, TagsPrintInTheOrderFirstStartedAndUnendedOnesAreLeftOut) {
    for (int i = 0; i < 2; ++i) {
        Profile::StartProfile("Physics");
        Advance(1s);
        Profile::EndProfile("Physics");
    }
    Profile::StartProfile("Never ended");
    Profile::StartProfile("Eyes");
    Advance(250ms);
    Profile::EndProfile("Eyes");
    Advance(1750ms);

    EXPECT_EQ(Profile::Results(),
              kHeader +
                  "\nProfile Physics took 2.000000000 seconds to complete over 2 iterations, "
                  "averaging 1.000000000 seconds per call"
                  "\nProfile Eyes took 0.250000000 seconds to complete over 1 iteration, "
                  "averaging 0.250000000 seconds per call" +
                  Footer("4.000"));
    ASSERT_EQ(Profile::profiles().size(), 3u);
    EXPECT_EQ(Profile::profiles()[1].first, "Never ended");
    EXPECT_EQ(Profile::profiles()[1].second.totalCalls, 0);
}

TEST_F(ProfileTest, EndingAnUnknownTagIsAnErrorLineAndNothingElse) {
    Profile::EndProfile("missing");
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Count(engine::log::Level::Error,
                         "Can only end profiling for a tag which has already been started (tag was missing)"),
              1);
    EXPECT_TRUE(Profile::profiles().empty());
    EXPECT_EQ(Profile::Results(), kHeader + Footer("0.000"));
}

TEST_F(ProfileTest, RestartingATagRestartsItsSectionAndEndingTwiceCountsFromTheSameStart) {
    Profile::StartProfile("Load");
    Advance(1s);
    Profile::StartProfile("Load");
    Advance(500ms);
    Profile::EndProfile("Load");
    ASSERT_NE(Profile::Find("Load"), nullptr);
    EXPECT_EQ(Profile::Find("Load")->totalTime, 500ms);

    Advance(1s);
    Profile::EndProfile("Load");  // 1.5 s from the same start
    EXPECT_EQ(Profile::Find("Load")->totalTime, 2s);
    EXPECT_EQ(Profile::Find("Load")->totalCalls, 2);
}

TEST_F(ProfileTest, ResetForgetsRecordsAndStartsTheRunAgain) {
    Profile::StartProfile("Old");
    Advance(3s);
    Profile::EndProfile("Old");
    Profile::Reset();
    EXPECT_EQ(Profile::startTime(), clock_.Now());
    EXPECT_EQ(Profile::Find("Old"), nullptr);
    Advance(1500ms);
    EXPECT_EQ(Profile::Results(), kHeader + Footer("1.500"));
}

TEST_F(ProfileTest, TheFineClockFollowsTheStopwatchAndIsAnchoredAgainAfterTenSeconds) {
    const engine::Clock::TimePoint anchor = Profile::UtcNow();
    EXPECT_EQ(anchor, clock_.Now());

    // The system clock jumps (a time sync); the stopwatch does not.
    clock_.Set(clock_.Now() + 5s);
    ticks_ += 2s;
    EXPECT_EQ(Profile::UtcNow(), anchor + 2s);

    // More than ten seconds of system time after the anchor: back on the system clock.
    clock_.Set(clock_.Now() + 6s);
    ticks_ += 1s;
    EXPECT_EQ(Profile::UtcNow(), clock_.Now());
    ticks_ += 250ms;
    EXPECT_EQ(Profile::UtcNow(), clock_.Now() + 250ms);
}

TEST_F(ProfileTest, DecimalSeparatorsFollowTheLocale) {
    WITH_LOCALE("de_DE.UTF-8");
    Profile::StartProfile("Tick");
    Advance(1250ms);
    Profile::EndProfile("Tick");
    const std::string results = Profile::Results();
    EXPECT_NE(results.find("took 1,250000000 seconds"), std::string::npos) << results;
    EXPECT_NE(results.find("averaging 1,250000000 seconds"), std::string::npos) << results;
    EXPECT_NE(results.find("Total runtime: 1,250 seconds"), std::string::npos) << results;
}

}  // namespace
