// Analytics: the game manager's level events reach the client as progression events
// "Level_<index>" through the hub; retention days are recorded once each against a set clock.
#include <gtest/gtest.h>

#include <chrono>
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
    // Returned by reference, so whoever subscribes through the interface listens to the very
    // events that the tests invoke.
    engine::Event<int>& LevelStartEvents() override { return start; }
    engine::Event<int>& LevelFailEvents() override { return fail; }
    engine::Event<int>& LevelCompletedEvents() override { return complete; }
    // `restart` has no accessor in the interface, so the hub has no way to reach it through
    // ILevelEventSource.
    engine::Event<int> start, fail, complete, restart;
};

class AnalyticsTest : public FeedbackTest {
protected:
    AnalyticsTest() {
        game = &scene.CreateGameObject("Game").AddComponent<FakeGame>();
        engine::GameObject& o = scene.CreateGameObject("Analytics");
        hub = &o.AddComponent<AmbrelGames::AnalyticsManager>();
        // The hub gets its game before the first Step, the frame on which the handler initialises
        // the client.
        SetField(*hub, "_gameManager", game);
        o.AddComponent<ProgressionAnalyticsHandler>();
        Step();
    }

    // Only the status and id of a client event, with a defaulted comparison so that whole
    // sequences can be compared in order.
    struct Sent {
        ProgressionStatus status;
        std::string id;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> SentEvents() const {
        std::vector<Sent> out;
        for (const engine::AnalyticsEvent& e : analytics.Events()) out.push_back({e.status, e.id});
        return out;
    }

    FakeGame* game = nullptr;
    AmbrelGames::AnalyticsManager* hub = nullptr;
};

TEST_F(AnalyticsTest, LevelEventsBecomeProgressionEvents) {
    EXPECT_TRUE(analytics.IsInitialized()) << "initialised on the handler's first frame";
    game->start.Invoke(0);
    game->fail.Invoke(4);
    game->start.Invoke(4);  // replay after the loss
    game->complete.Invoke(4);
    game->start.Invoke(5);  // next after the win
    // Has no counterpart in the expected list: a restart by itself must send nothing.
    game->restart.Invoke(5);
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{ProgressionStatus::Start, "Level_0"},
                                               {ProgressionStatus::Fail, "Level_4"},
                                               {ProgressionStatus::Start, "Level_4"},
                                               {ProgressionStatus::Complete, "Level_4"},
                                               {ProgressionStatus::Start, "Level_5"}}));
}

// Further listeners may join the hub beside the handler. Each gets the index unchanged and in the
// order of the calls, and the last check shows that the handler still receives its own.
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
        // The scene lives just for this call, so nothing but the settings store carries over from
        // one launch to the next, as with a real restart of the game.
        engine::Scene launch;
        launch.CreateGameObject("Retention").AddComponent<RetentionAnalytics>();
        launch.Frame(1.0f / 60.0f);
    }
    // A day that was never recorded reads as 0, the default given here.
    int Flag(int day) const { return store.GetInt(RetentionAnalytics::RetentionKey(day), 0); }

    engine::ManualClock clock{engine::ManualClock::TimePoint{}, std::chrono::minutes(60)};
    // Declared after `clock`, so it is destroyed first and the override never outlives the clock
    // it points to.
    engine::Clock::Override clockOverride{clock};
};

TEST_F(RetentionTest, FirstLaunchWritesTheDateAndNoDay) {
    clock.Set(clock.At(2025, 3, 10, 21, 30, 15));
    engine::log::Capture log;
    Launch();
    EXPECT_EQ(store.GetString(RetentionAnalytics::FirstRunDateKey), clock.FormatLocal(clock.Now()));
    // The flags are 0 or 1, so a sum of 0 means that none of the three is set.
    EXPECT_EQ(Flag(1) + Flag(3) + Flag(7), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RetentionTest, EachDayIsRecordedOnItsCalendarDateOnce) {
    clock.Set(clock.At(2025, 3, 10, 21, 30, 15));
    Launch();
    struct Case {
        int month, day, hour;
        int day1, day3, day7;
        const char* why;
    };
    // The rows are successive launches on one store, so flags add up and never go back. Days are
    // counted by calendar date and not by 24 hours: 01:00 on the 11th is only 3.5 hours after the
    // first run at 21:30 and is already day 1, and midnight on the 17th is day 7 although less
    // than seven full days have passed.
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
    // Captured after the first run, so just the two launches on day 1 are counted. The second
    // finds the day already recorded and logs nothing.
    engine::log::Capture log;
    Launch();
    Launch();
    EXPECT_EQ(log.Count(engine::log::Level::Info, "Day 1 Retention"), 1);
    // The recorded day must not wait for a later save, or a game closed soon afterwards would lose
    // it.
    EXPECT_FALSE(store.IsDirty()) << "saved at once";
}

TEST_F(RetentionTest, TheSameDayOfTheMonthAMonthLaterIsNotADay) {
    clock.Set(clock.At(2025, 3, 10, 9));
    Launch();
    // 11 April has the day number 10 + 1 and 13 April has 10 + 3, so a comparison of day numbers
    // alone would wrongly record days 1 and 3. The whole date has to count.
    clock.Set(clock.At(2025, 4, 11, 9));  // day 1's day of the month, 32 days on
    Launch();
    clock.Set(clock.At(2025, 4, 13, 9));
    Launch();
    EXPECT_EQ(Flag(1) + Flag(3) + Flag(7), 0);
}

TEST_F(RetentionTest, ADateThatCannotBeReadTestsNoDayAndStays) {
    store.SetString(RetentionAnalytics::FirstRunDateKey, "sometime last spring");
    clock.Set(clock.At(2025, 3, 11, 9));
    Launch();
    // The text is left as it is and not replaced by today's date, which would start the count
    // afresh.
    EXPECT_EQ(store.GetString(RetentionAnalytics::FirstRunDateKey), "sometime last spring");
    EXPECT_EQ(Flag(1) + Flag(3) + Flag(7), 0);
}

}  // namespace
}  // namespace kit::testing
