// Analytics: the game manager's level events reach the client as progression events
// "Level_<index>" through the hub; retention days are recorded once each against a set clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "FeedbackFixture.h"
#include "SetField.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "kit/feedback/AnalyticsManager.h"
#include "kit/feedback/ILevelEventSource.h"
#include "kit/feedback/ProgressionAnalyticsHandler.h"
#include "kit/feedback/RetentionAnalytics.h"

namespace kit::testing {
namespace {

using engine::ProgressionStatus;

// Stands in for the game's manager.
class FakeGame final : public engine::Component, public ILevelEventSource {
    JELLY_COMPONENT(FakeGame)
public:
    // The accessors return references, so whatever subscribes through the interface is attached to
    // the very events the tests invoke below.
    engine::Event<int>& LevelStartEvents() override { return start; }
    engine::Event<int>& LevelFailEvents() override { return fail; }
    engine::Event<int>& LevelCompletedEvents() override { return complete; }
    // restart has no accessor in the interface, so nothing reached through ILevelEventSource can
    // subscribe to it; a test invokes it to show that it sends nothing.
    engine::Event<int> start, fail, complete, restart;
};

// Wires the hub to the fake game and the handler to the hub's object, then runs one frame, so each
// test body starts with the subscriptions already made. The objects belong to the base fixture's
// scene, which is built before this constructor runs; game and hub are plain pointers into it.
class AnalyticsTest : public FeedbackTest {
protected:
    AnalyticsTest() {
        game = &scene.CreateGameObject("Game").AddComponent<FakeGame>();
        engine::GameObject& o = scene.CreateGameObject("Analytics");
        hub = &o.AddComponent<AmbrelGames::AnalyticsManager>();
        // The reference has to be in place before the first Step, because the hub has no other way
        // here to learn which game to listen to.
        SetField(*hub, "_gameManager", game);
        o.AddComponent<ProgressionAnalyticsHandler>();
        Step();
    }

    struct Sent {
        ProgressionStatus status;
        std::string id;
        // The defaulted comparison is what lets EXPECT_EQ compare whole vectors, so order and
        // count are checked along with the contents.
        bool operator==(const Sent&) const = default;
    };
    // Reduces the recorded events to status and id, so the expectations do not depend on anything
    // else an event carries.
    std::vector<Sent> SentEvents() const {
        std::vector<Sent> out;
        for (const engine::AnalyticsEvent& e : analytics.Events()) out.push_back({e.status, e.id});
        return out;
    }

    FakeGame* game = nullptr;
    AmbrelGames::AnalyticsManager* hub = nullptr;
};

// Six invocations give five events: the last one, restart, has no counterpart in the expected
// list. Level 4 starts after its failure and is sent again as a plain Start, so repeated indices
// are not merged.
TEST_F(AnalyticsTest, LevelEventsBecomeProgressionEvents) {
    EXPECT_TRUE(analytics.IsInitialized()) << "initialised on the handler's first frame";
    game->start.Invoke(0);
    game->fail.Invoke(4);
    game->start.Invoke(4);  // replay after the loss
    game->complete.Invoke(4);
    game->start.Invoke(5);  // next after the win
    game->restart.Invoke(5);
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{ProgressionStatus::Start, "Level_0"},
                                               {ProgressionStatus::Fail, "Level_4"},
                                               {ProgressionStatus::Start, "Level_4"},
                                               {ProgressionStatus::Complete, "Level_4"},
                                               {ProgressionStatus::Start, "Level_5"}}));
}

// The test's listeners are added beside the handler's. The final check on the client shows that
// the handler still receives the index when others listen too.
TEST_F(AnalyticsTest, TheHubRelaysTheSameIndexToAnyListener) {
    std::vector<std::string> heard;
    hub->LevelStartEvent.Subscribe([&](int i) { heard.push_back("start " + std::to_string(i)); });
    hub->LevelFailedEvent.Subscribe([&](int i) { heard.push_back("fail " + std::to_string(i)); });
    hub->LevelCompletedEvent.Subscribe([&](int i) { heard.push_back("complete " + std::to_string(i)); });
    game->start.Invoke(12);
    game->complete.Invoke(12);
    game->fail.Invoke(13);
    EXPECT_EQ(heard, (std::vector<std::string>{"start 12", "complete 12", "fail 13"}));
    EXPECT_EQ(SentEvents().front().id, "Level_12");
}

// ---- retention

class RetentionTest : public FeedbackTest {
protected:
    // A launch at the clock's time: a fresh scene whose retention component takes its first frame.
    void Launch() {
        // The scene dies at the end of the call, so one launch can pass state to the next only
        // through the fixture's settings store, as on a real restart.
        engine::Scene launch;
        launch.CreateGameObject("Retention").AddComponent<RetentionAnalytics>();
        launch.Frame(1.0f / 60.0f);
    }
    // A day never recorded reads as 0, so with flags of 0 or 1 a sum of 0 in the tests means that
    // none was set.
    int Flag(int day) const { return store.GetInt(RetentionAnalytics::RetentionKey(day), 0); }

    engine::ManualClock clock{engine::ManualClock::TimePoint{}, std::chrono::minutes(60)};
    // Declared after the clock, so it is destroyed first and the override ends while the clock
    // still exists.
    engine::Clock::Override clockOverride{clock};
};

TEST_F(RetentionTest, FirstLaunchWritesTheDateAndNoDay) {
    clock.Set(clock.At(2025, 3, 10, 21, 30, 15));
    engine::log::Capture log;
    Launch();
    // The clock has not moved since the launch, so formatting its time again gives the exact text
    // expected in the store.
    EXPECT_EQ(store.GetString(RetentionAnalytics::FirstRunDateKey), clock.FormatLocal(clock.Now()));
    EXPECT_EQ(Flag(1) + Flag(3) + Flag(7), 0);
    EXPECT_TRUE(log.Lines().empty());
}

// All launches share one store and recorded days stay recorded, so the columns hold the running
// state, not what that launch added. The first row is just 3.5 hours after the first run (21:30:15
// to 01:00) and already counts as day 1, since dates are compared and not elapsed hours.
TEST_F(RetentionTest, EachDayIsRecordedOnItsCalendarDateOnce) {
    clock.Set(clock.At(2025, 3, 10, 21, 30, 15));
    Launch();
    struct Case {
        int month, day, hour;
        int day1, day3, day7;
        const char* why;
    };
    const Case cases[] = {
        {3, 11, 1, 1, 0, 0, "the next date, less than 24 hours later"},
        {3, 11, 23, 1, 0, 0, "the same date again: nothing new"},
        {3, 12, 12, 1, 0, 0, "two dates later: there is no day 2"},
        {3, 13, 23, 1, 1, 0, "day 3, late in the evening"},
        {3, 17, 0, 1, 1, 1, "day 7, just after midnight"},
    };
    for (const Case& c : cases) {
        clock.Set(clock.At(2025, c.month, c.day, c.hour));
        Launch();
        EXPECT_EQ(Flag(1), c.day1) << c.why;
        EXPECT_EQ(Flag(3), c.day3) << c.why;
        EXPECT_EQ(Flag(7), c.day7) << c.why;
    }
}

TEST_F(RetentionTest, ARecordedDayIsSavedAndLoggedOnce) {
    clock.Set(clock.At(2025, 3, 10, 9));
    Launch();
    clock.Set(clock.At(2025, 3, 11, 18));
    // Capturing starts after the first run, so the count covers the two launches on day 1; the
    // second of them must not log again.
    engine::log::Capture log;
    Launch();
    Launch();
    EXPECT_EQ(log.Count(engine::log::Level::Info, "Day 1 Retention"), 1);
    EXPECT_FALSE(store.IsDirty()) << "saved at once";
}

// 11 and 13 April are 32 and 34 days after 10 March. Comparing the day of the month alone would
// take them for days 1 and 3.
TEST_F(RetentionTest, TheSameDayOfTheMonthAMonthLaterIsNotADay) {
    clock.Set(clock.At(2025, 3, 10, 9));
    Launch();
    clock.Set(clock.At(2025, 4, 11, 9));  // day 1's day of the month, 32 days on
    Launch();
    clock.Set(clock.At(2025, 4, 13, 9));
    Launch();
    EXPECT_EQ(Flag(1) + Flag(3) + Flag(7), 0);
}

// The clock stands at an ordinary date, yet the unreadable text must survive the launch: it is not
// replaced by today's date, which would start the count afresh.
TEST_F(RetentionTest, ADateThatCannotBeReadTestsNoDayAndStays) {
    store.SetString(RetentionAnalytics::FirstRunDateKey, "sometime last spring");
    clock.Set(clock.At(2025, 3, 11, 9));
    Launch();
    EXPECT_EQ(store.GetString(RetentionAnalytics::FirstRunDateKey), "sometime last spring");
    EXPECT_EQ(Flag(1) + Flag(3) + Flag(7), 0);
}

// The system's own calendar in a named zone with daylight saving, at a time the test sets: the
// dates a player in that zone reads off their device.
class ZoneClock final : public engine::Clock {
public:
    explicit ZoneClock(const char* zone) {
        // The value is copied into a string because setenv may invalidate the pointer getenv
        // returned. An empty optional means TZ was not set at all, which differs from being set to
        // an empty value.
        if (const char* tz = std::getenv("TZ")) previousZone_ = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // TZ belongs to the whole process, so it is put back, or removed if it was absent, and tzset
    // makes the C library read it again. Later tests would otherwise run in this zone.
    ~ZoneClock() override {
        if (previousZone_)
            ::setenv("TZ", previousZone_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore TZ a second time, at whatever moment it was destroyed.
    ZoneClock(const ZoneClock&) = delete;
    ZoneClock& operator=(const ZoneClock&) = delete;

    // The instant a wall clock in the zone shows; for the hour a fall-back change repeats, the
    // earlier (summer-time) one.
    TimePoint At(int year, int month, int day, int hour, int minute) const {
        // std::tm counts years from 1900 and months from 0, so October 2025 becomes 125 and 9. The
        // braces zero the remaining fields, seconds included.
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        // A negative value leaves it to the conversion to find whether summer time applies. A
        // fixed 0 would declare standard time even for 20 October in Berlin, which is still in
        // summer time.
        local.tm_isdst = -1;
        return FromLocal(local);
    }
    void Set(TimePoint now) { now_ = now; }

    TimePoint Now() const override { return now_; }
    // Only the current time is faked; the conversions go to the system clock, which follows the TZ
    // set in the constructor.
    std::tm ToLocal(TimePoint t) const override { return system_.ToLocal(t); }
    TimePoint FromLocal(const std::tm& local) const override { return system_.FromLocal(local); }

private:
    std::optional<std::string> previousZone_;
    engine::SystemClock system_;
    TimePoint now_{};
};

// Days are calendar dates on the player's device, also when a clock change makes one of them 23 or
// 25 hours long: a launch late on the date still counts, however many hours have passed.
TEST(RetentionInZones, DaysAreCalendarDatesAcrossClockChanges) {
    struct Case {
        const char* zone;
        int first[4];   // month, day, hour, minute of the first run (2025)
        int launch[4];  // and of the later launch
        int day;        // the day recorded, 0 for none
        const char* why;
    };
    // Elapsed hours would mislead in both directions. 26 October 00:30 to 27 October 23:30 in
    // Berlin is 47 hours on the wall but 48 in fact, and is still day 1. 29 March 23:30 to 31
    // March 00:10 is only 23 hours 40 minutes, yet two dates on, so no day is recorded.
    const Case cases[] = {
        {"Europe/Berlin", {10, 26, 0, 30}, {10, 27, 23, 30}, 1, "the last hour of the day after a fall-back"},
        {"Europe/Berlin", {10, 25, 0, 30}, {10, 26, 23, 30}, 1, "the last hour of the 25-hour day itself"},
        {"Europe/Berlin", {10, 20, 0, 30}, {10, 27, 23, 30}, 7, "day 7 with the fall-back between"},
        {"Europe/Berlin", {10, 26, 0, 30}, {10, 28, 0, 10}, 0, "two dates on, under 48 hours later"},
        {"Europe/Berlin", {3, 29, 23, 30}, {3, 31, 0, 10}, 0, "two dates on, under 24 hours later"},
        {"Europe/Berlin", {3, 29, 23, 30}, {3, 30, 23, 59}, 1, "the 23-hour day of a spring-forward"},
        {"America/New_York", {11, 1, 0, 30}, {11, 4, 23, 30}, 3, "day 3 with the fall-back between"},
        {"America/New_York", {11, 2, 0, 15}, {11, 3, 23, 45}, 1, "the last hour of the day after a fall-back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ": " + c.why);
        // Each case gets its own store, since a first-run date or flag left from the previous case
        // would decide the result of this one.
        engine::SettingsStore store;
        engine::SettingsStore::GlobalOverride storeOverride{store};
        ZoneClock clock(c.zone);
        engine::Clock::Override clockOverride{clock};
        // Taking the array by reference keeps its length of four in the type. The clock is set
        // before the scene runs its frame, so the component sees the launch time.
        auto launch = [&](const int (&when)[4]) {
            clock.Set(clock.At(2025, when[0], when[1], when[2], when[3]));
            engine::Scene scene;
            scene.CreateGameObject("Retention").AddComponent<RetentionAnalytics>();
            scene.Frame(1.0f / 60.0f);
        };
        launch(c.first);
        launch(c.launch);
        // Checking all three days also catches a wrong day being recorded; a case with day 0
        // matches none of them and expects three zeros.
        for (int day : {1, 3, 7})
            EXPECT_EQ(store.GetInt(RetentionAnalytics::RetentionKey(day), 0), day == c.day ? 1 : 0) << "day " << day;
    }
}

}  // namespace
}  // namespace kit::testing
