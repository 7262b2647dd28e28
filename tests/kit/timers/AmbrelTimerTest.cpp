/*
 * Drives timers frame by frame through the scene's TimerUpdater and checks which callback fires in
 * which frame, and what the timer reports afterwards. Creating a timer with a delay also starts it
 * and registers it with the updater; each scene frame then ticks it through its delay, its
 * intervals and its completion, after which the updater drops it. Expected events read
 * "<frame>:<callback>", and the frame number runs on through a whole test. Steps of 0.25 s are
 * exact in binary floating point, so comparisons at a boundary do not depend on rounding.
 */
#include "kit/timers/AmbrelTimer.h"

#include <gtest/gtest.h>

#include "TimerFixture.h"
#include "engine/platform/Log.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "kit/timers/KitTimersComponents.h"

namespace AmbrelGames::testing {
namespace {

// Intended use: a delay, an interval with repeats, update callbacks at their own rate.
// Interval 1, delay 0.5, one repeat, updates every 0.25 s, ticked at 0.25 s.
TEST_F(TimerTest, WorkedExampleOfTwelveTicks) {
    // The delay ends once elapsed time including the current step exceeds it: 0.25 and 0.5 do not,
    // 0.75 in tick 3 does. Tick 4 only fills the update accumulator to 0.25, so updates start in
    // tick 5. An interval ends when the time gathered before the tick exceeds 1: 1.25 in tick 8.
    // The 0.25 left over carries into the next interval, which therefore ends four ticks later, in
    // tick 12, instead of five.
    auto timer = AmbrelTimer::Create(1.0f, 0.5f, 1, true, 0.25f);
    Record(*timer);
    Step(12);
    EXPECT_EQ(events, (Events{"3:delay", "5:update", "6:update", "7:update", "8:repeat", "9:update",
                              "10:update", "11:update", "12:complete"}));
    EXPECT_FLOAT_EQ(timer->ElapsedTime(), 1.25f);
    // 1.25 s into an interval of 1 s still reads as 1, so overshoot never shows as progress beyond
    // the end.
    EXPECT_FLOAT_EQ(timer->NormalizedElapsedTime(), 1.0f);
    EXPECT_TRUE(timer->IsCompleted());
    EXPECT_TRUE(timer->IsStarted()) << "completion leaves the started flag set";

    Step(3);
    EXPECT_EQ(events.size(), 9u) << "a completed timer is not ticked again";
    EXPECT_EQ(updater.TimerCount(), 0u);
}

struct RepeatCase {
    int repeatCount;
    int repeats;  // repeat-step callbacks within 40 ticks
    int completes;
};

TEST_F(TimerTest, RunsTheDelayOnceRepeatsAndCompletesOnce) {
    // Only -1 repeats forever; other negative counts act like 0. The delay passes in tick 2 and
    // the first interval ends in tick 5, then one ends every second tick: count 3 repeats in ticks
    // 5, 7 and 9 and completes in 11, while -1 repeats in ticks 5, 7, ... 39, which makes 18.
    const RepeatCase cases[] = {{0, 0, 1}, {1, 1, 1}, {3, 3, 1}, {-1, 18, 0}, {-2, 0, 1}, {-7, 0, 1}};
    for (const RepeatCase& c : cases) {
        int delays = 0, repeats = 0, completes = 0;
        // Interval 0.5 at 0.25 s ticks: one interval ends every two ticks once the delay is over.
        auto timer = AmbrelTimer::Create(0.5f, 0.25f, c.repeatCount);
        timer->OnDelayComplete([&] { ++delays; }).OnRepeatStepComplete([&] { ++repeats; }).OnComplete([&] {
            ++completes;
        });
        Step(40);
        EXPECT_EQ(delays, 1) << "repeat count " << c.repeatCount;
        EXPECT_EQ(repeats, c.repeats) << "repeat count " << c.repeatCount;
        EXPECT_EQ(completes, c.completes) << "repeat count " << c.repeatCount;
        EXPECT_EQ(timer->IsInfiniteRepeat(), c.repeatCount == -1);
        // Takes the endless timer out of play before the next case. The updater keeps a running
        // timer alive by itself, and these callbacks hold references to counters that die with
        // this loop pass.
        timer->Reset();
    }
}

TEST_F(TimerTest, AZeroDelayPassesInTheFirstTickWithTime) {
    // The comparison with the delay is strict: 0 + 0 is not above 0, but 0 + 0.25 is.
    auto timer = AmbrelTimer::Create(1.0f, 0.0f);
    Record(*timer);
    scene.Frame(0.0f);
    EXPECT_TRUE(events.empty()) << "a tick without time stays in the delay";
    Step(1);
    EXPECT_EQ(events, (Events{"2:delay"})) << "the tick that passes the delay does nothing else";
}

TEST_F(TimerTest, AZeroIntervalEndsOneIntervalPerTick) {
    auto timer = AmbrelTimer::Create(0.0f, 0.25f, 2);
    Record(*timer);
    Step(6);
    EXPECT_EQ(events, (Events{"2:delay", "3:repeat", "4:repeat", "5:complete"}));
    // An interval of 0 must not lead to a division by zero here; the finished timer reads as 1.
    EXPECT_FLOAT_EQ(timer->NormalizedElapsedTime(), 1.0f);
}

TEST_F(TimerTest, DelayedCallbackRunsAfterItsDelayWithNoOneHoldingTheTimer) {
    int calls = 0;
    // The returned timer is discarded, so only the updater's registration keeps it alive until the
    // callback has run.
    AmbrelTimer::DelayedCallback(0.5f, [&] {
        Note("f");
        ++calls;
    });
    Step(3);
    EXPECT_EQ(calls, 0) << "the third tick passes the delay";
    Step(3);
    EXPECT_EQ(events, (Events{"4:f"}));
    EXPECT_EQ(updater.TimerCount(), 0u) << "dropped once done";
}

TEST_F(TimerTest, ScaledTimersStandStillAtTimeScaleZero) {
    auto inDelay = AmbrelTimer::Create(1.0f, 5.0f);
    auto everyTick = AmbrelTimer::Create(100.0f, 0.0f);
    // Updates are checked before the step is added, at most one per tick. Tick 2 leaves 0.25, tick
    // 3 fires and leaves 0.15 + 0.25 = 0.4, tick 4 fires and leaves 0.3 + 0.25 = 0.55.
    auto rated = AmbrelTimer::Create(100.0f, 0.0f, 0, true, 0.1f);
    auto realTime = AmbrelTimer::Create(100.0f, 0.0f);
    realTime->SetTimeScaleIndependent(true);
    int everyTickUpdates = 0, ratedUpdates = 0;
    everyTick->OnUpdate([&] { ++everyTickUpdates; });
    rated->OnUpdate([&] { ++ratedUpdates; });
    Step(4);  // rated: the delay tick, then its accumulator reaches 0.55 with two updates
    ASSERT_EQ(ratedUpdates, 2);

    engine::Time::SetTimeScale(0);
    const float delayElapsed = inDelay->ElapsedTimeWithDelay();
    const float ratedElapsed = rated->ElapsedTime();
    everyTickUpdates = ratedUpdates = 0;
    Step(10);
    EXPECT_FLOAT_EQ(inDelay->ElapsedTimeWithDelay(), delayElapsed);
    EXPECT_FALSE(inDelay->IsDelayCompleted());
    EXPECT_FLOAT_EQ(rated->ElapsedTime(), ratedElapsed);
    EXPECT_EQ(ratedUpdates, 5) << "only updates already due fire, one per tick: 0.55 holds five of 0.1";
    EXPECT_EQ(everyTickUpdates, 10) << "an update interval of 0 fires on every tick";
    EXPECT_FLOAT_EQ(realTime->ElapsedTimeWithDelay(), 14 * 0.25f) << "unscaled time goes on";
}

TEST_F(TimerTest, TheOneValueCreateDoesNothingUntilStarted) {
    auto timer = AmbrelTimer::Create(2.0f);
    Record(*timer);
    Step(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(timer->IsStarted());
    timer->Start();
    Step(1);
    EXPECT_EQ(events, (Events{"21:delay"}));
}

TEST_F(TimerTest, StartAfterStopResumesWithTheFullRepeatCount) {
    auto timer = AmbrelTimer::Create(0.5f, 0.0f, 2);
    int repeats = 0;
    timer->OnRepeatStepComplete([&] { ++repeats; });
    Step(4);  // delay, two window ticks, the first repeat
    ASSERT_EQ(repeats, 1);
    timer->Stop();
    const float elapsed = timer->ElapsedTimeWithDelay();
    Step(5);
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), elapsed) << "a stopped timer is not ticked";
    timer->Start();
    // Two repeats are available again after the restart, on top of the one already counted;
    // resuming with the remaining count would give 2 in total.
    Step(20);
    EXPECT_EQ(repeats, 3) << "the repeat count is refilled on start";
}

TEST_F(TimerTest, RestartAndResetBeginAgain) {
    auto timer = AmbrelTimer::Create(0.5f, 0.25f);
    Record(*timer);
    Step(6);
    ASSERT_TRUE(timer->IsCompleted());
    events.clear();
    timer->Restart();  // in a later frame
    EXPECT_FALSE(timer->IsCompleted());
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0);
    Step(6);
    EXPECT_EQ(events, (Events{"8:delay", "9:update", "10:update", "11:complete"}));

    timer->Reset();
    EXPECT_FALSE(timer->IsStarted());
    EXPECT_FALSE(timer->IsCompleted());
    EXPECT_FALSE(timer->IsDelayCompleted());
    // Start must cancel the pending removal left by Reset, otherwise the timer would be dropped
    // and never reach its delay in frame 14.
    timer->Start();  // in the same frame as the reset: it stays registered
    events.clear();
    Step(3);
    EXPECT_EQ(events, (Events{"14:delay", "15:update"}));
}

TEST_F(TimerTest, SettersChangeConfigurationOnly) {
    auto timer = AmbrelTimer::Create(1.0f);
    timer->SetRepeatCount(-1);
    EXPECT_FALSE(timer->IsInfiniteRepeat()) << "the running count follows at the next start";
    timer->Start();
    EXPECT_TRUE(timer->IsInfiniteRepeat());

    Step(3);
    const float elapsed = timer->ElapsedTimeWithDelay();
    timer->SetDelay(0.5f).SetInterval(2.0f).SetRepeatCount(0).SetTimeScaleIndependent(true);
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), elapsed);
    EXPECT_TRUE(timer->IsInfiniteRepeat());
    EXPECT_TRUE(timer->IsDelayCompleted());
    // Three ticks give 0.75 in total, so with the new delay of 0.5 the timer reads 0.25, although
    // its delay phase was already over.
    EXPECT_FLOAT_EQ(timer->ElapsedTime(), elapsed - 0.5f) << "reads follow the new delay at once";
}

TEST_F(TimerTest, WithoutAnUpdaterATimerCannotRun) {
    updater.SetEnabled(false);
    // The fixture's updater reference dangles from here on, so the rest of the test must not touch
    // it.
    scene.DestroyImmediate(updater.gameObject());
    engine::log::Capture logs;
    auto timer = AmbrelTimer::Create(1.0f, 0.0f);
    EXPECT_TRUE(logs.Contains("no TimerUpdater in the scene"));
    Step(3);
    EXPECT_FALSE(timer->IsDelayCompleted());
}

TEST_F(TimerTest, ATimerOutlivesItsUpdater) {
    auto timer = AmbrelTimer::Create(1.0f, 0.0f, -1);
    Step(2);
    scene.DestroyImmediate(updater.gameObject());
    engine::log::Capture logs;
    // The timer still believes it is started, so Stop has to cope with an updater that no longer
    // exists.
    timer->Stop();
    timer->Restart();  // no updater left: an error line, no dangling registration
    EXPECT_TRUE(logs.Contains("no TimerUpdater in the scene"));
    TimerUpdater& next = scene.CreateGameObject("timers 2").AddComponent<TimerUpdater>();
    timer->Restart();
    Step(1);
    EXPECT_EQ(next.TimerCount(), 1u);
    EXPECT_TRUE(timer->IsDelayCompleted());
}

// Uses plain TEST because the fixture would add an updater of its own and hide whether the loaded
// one works; the clock is therefore reset by hand at both ends.
TEST(TimerUpdaterFile, AScenesUpdaterRunsTheTimers) {
    engine::Time::Reset();
    engine::ComponentRegistry registry;
    RegisterKitTimersComponents(registry);
    engine::Scene scene;
    engine::AssetLibrary library("assets", registry);
    const auto result =
        library.LoadText(R"({"objects": [{"components": [{"type": "TimerUpdater"}]}]})", "t.json", scene);
    ASSERT_TRUE(result) << result.error;
    bool done = false;
    AmbrelTimer::DelayedCallback(0.1f, [&] { done = true; });
    for (int i = 0; i < 10; ++i) scene.Frame(0.05f);
    EXPECT_TRUE(done);
    engine::Time::Reset();
}

}  // namespace
}  // namespace AmbrelGames::testing
