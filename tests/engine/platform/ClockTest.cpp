/*
 * Converts between instants, calendar fields and local text, with either the system's time or a
 * time set by hand. SystemClock follows the operating system, while ManualClock stands still until
 * told to move and has its own zone offset. Code that asks for Clock::Current() gets the system
 * clock unless an Override is in scope.
 */
#include "engine/platform/Clock.h"

#include <locale>

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono;

// The first-run date is stored as local text and read back later, to the second.
TEST(Clock, LocalTextRoundTripsToTheSecond) {
    ManualClock clock(Clock::TimePoint{});
    // The text has no place for the 789 milliseconds, so the instant read back is the whole
    // second.
    const Clock::TimePoint when = clock.At(2025, 1, 31, 18, 4, 5) + milliseconds(789);
    const std::string text = clock.FormatLocal(when);
    EXPECT_EQ(text, "01/31/25 18:04:05") << "the C locale's short date and long time";
    StatusOr<Clock::TimePoint> back = clock.ParseLocal(text);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(*back, clock.At(2025, 1, 31, 18, 4, 5));
}

// Parsing is strict where At() is lenient: 30 February is refused here and not rolled over into
// March, and a missing time or trailing text is refused too. The message has to quote the input,
// even when that is empty.
TEST(Clock, TextThatIsNoDateIsRefusedWithAReason) {
    ManualClock clock(Clock::TimePoint{});
    for (const char* text :
         {"", "yesterday", "31.01.2025 18:04:05", "02/30/25 10:00:00", "01/31/25 18:04:05 extra", "01/31/25",
          "13/01/25 10:00:00", "01/31/25 25:00:00"}) {
        SCOPED_TRACE(text);
        StatusOr<Clock::TimePoint> parsed = clock.ParseLocal(text);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.message().find(std::string("\"") + text + "\""), std::string::npos)
            << parsed.message();
    }
}

TEST(Clock, AManualClockKeepsItsOwnTimeZone) {
    const ManualClock utc(Clock::TimePoint{});
    const ManualClock tokyo(Clock::TimePoint{}, hours(9));
    // 20:30 UTC plus nine hours is 05:30 on the next day, so the hour, day, month and year all
    // change at once.
    const Clock::TimePoint instant = utc.At(2024, 12, 31, 20, 30, 0);
    const std::tm local = tokyo.ToLocal(instant);
    EXPECT_EQ(local.tm_year + 1900, 2025);
    EXPECT_EQ(local.tm_mon, 0);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(local.tm_hour, 5);
    EXPECT_EQ(local.tm_wday, 3);  // a Wednesday
    EXPECT_EQ(local.tm_yday, 0);
    EXPECT_EQ(tokyo.FromLocal(local), instant);
    EXPECT_EQ(tokyo.At(2025, 1, 1, 5, 30, 0), instant);
}

// Fields out of range carry into the next larger one: month 13 is January of the next year, day 0
// the last day of the month before, and hour 24 the following midnight.
TEST(Clock, CalendarFieldsRollOverLikeMktime) {
    const ManualClock clock(Clock::TimePoint{});
    EXPECT_EQ(clock.At(2025, 13, 1), clock.At(2026, 1, 1));
    EXPECT_EQ(clock.At(2025, 0, 1), clock.At(2024, 12, 1));
    EXPECT_EQ(clock.At(2024, 2, 30), clock.At(2024, 3, 1));  // a leap year
    EXPECT_EQ(clock.At(2025, 3, 0), clock.At(2025, 2, 28));
    EXPECT_EQ(clock.At(2025, 1, 1, 24, 0, 0), clock.At(2025, 1, 2));
}

TEST(Clock, ManualTimeMovesOnlyWhenTold) {
    ManualClock clock(Clock::TimePoint{});
    const Clock::TimePoint start = clock.Now();
    clock.Advance(hours(25));
    EXPECT_EQ(clock.Now() - start, hours(25));
    clock.Set(start);
    EXPECT_EQ(clock.Now(), start);
}

TEST(Clock, TheSystemClockAgreesWithTheOperatingSystem) {
    const SystemClock system;
    const Clock::TimePoint now = system.Now();
    // Two separate readings of the time are compared, so a few seconds are allowed for a slow
    // machine.
    EXPECT_LE(abs(duration_cast<seconds>(now - system_clock::now()).count()), 5);
    // Cut to whole seconds because neither std::tm nor the text can hold fractions; the exact
    // comparisons below would fail otherwise.
    const Clock::TimePoint second = time_point_cast<seconds>(now);
    EXPECT_EQ(system.FromLocal(system.ToLocal(second)), second);
    StatusOr<Clock::TimePoint> back = system.ParseLocal(system.FormatLocal(second));
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(*back, second);
}

TEST(Clock, AnOverrideReplacesTheCurrentClock) {
    ManualClock manual(Clock::TimePoint{} + hours(1));
    EXPECT_NE(dynamic_cast<const SystemClock*>(&Clock::Current()), nullptr);
    {
        // Lives only in this inner block; its destructor brings the system clock back, which the
        // last line checks.
        Clock::Override use(manual);
        EXPECT_EQ(Clock::Current().Now(), Clock::TimePoint{} + hours(1));
    }
    EXPECT_NE(dynamic_cast<const SystemClock*>(&Clock::Current()), nullptr);
}

}  // namespace
}  // namespace engine
