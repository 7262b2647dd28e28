// Timers changed from inside callbacks, their own or other timers', and what one pass ticks.
#include <gtest/gtest.h>

#include <string>

#include "TimerFixture.h"
#include "engine/core/Behaviour.h"

namespace AmbrelGames::testing {
namespace {

TEST_F(TimerTest, StopInsideTheUpdateCallbackFinishesTheTickAndPauses) {
    auto timer = AmbrelTimer::Create(10.0f, 0.0f);
    int updates = 0;
    timer->OnUpdate([&] {
        if (++updates == 2) timer->Stop();
    });
    Step(3);  // the delay tick, then two updates
    EXPECT_FALSE(timer->IsStarted());
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.75f) << "the tick's time step is still added";
    Step(3);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.75f);
    EXPECT_EQ(updater.TimerCount(), 0u);

    timer->Start();
    Step(1);
    EXPECT_EQ(updates, 3) << "resumes where it stopped";
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 1.0f);
}

TEST_F(TimerTest, StopInsideTheCompleteCallbackDoesNothing) {
    auto timer = AmbrelTimer::Create(0.25f, 0.0f);
    timer->OnComplete([&] { timer->Stop(); });
    Step(5);
    EXPECT_TRUE(timer->IsCompleted());
    EXPECT_TRUE(timer->IsStarted());
}

TEST_F(TimerTest, RestartInsideTheCompleteCallbackRunsAgainFromTheNextPass) {
    auto timer = AmbrelTimer::Create(0.5f, 0.5f);
    Record(*timer);
    bool restarted = false;
    timer->OnComplete([&] {
        Note("complete");
        if (!restarted) {
            restarted = true;
            timer->Restart();
        }
    });
    Step(6);
    EXPECT_EQ(events, (Events{"3:delay", "4:update", "5:update", "6:complete"}));
    EXPECT_FALSE(timer->IsCompleted());
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.25f) << "the completing tick counts toward the new run";
    Step(6);
    EXPECT_EQ(events, (Events{"3:delay", "4:update", "5:update", "6:complete", "8:delay", "9:update",
                              "10:update", "11:complete"}));
}

TEST_F(TimerTest, ACallbackMayReplaceOrClearItsOwnSlot) {
    auto timer = AmbrelTimer::Create(10.0f, 0.0f);
    // Heap-held captures: a slot destroyed under its running call would show as a use after free.
    const std::string first = "first update, long enough to live on the heap";
    const std::string second = "second update, long enough to live on the heap";
    timer->OnUpdate([this, first, &timer, second] {
        timer->OnUpdate([this, second, &timer] {
            timer->OnUpdate(nullptr);
            Note(second);
        });
        Note(first);
    });
    Step(5);
    EXPECT_EQ(events, (Events{"2:" + first, "3:" + second}));
}

// One pass ticks each timer listed when it began exactly once, whatever the callbacks do.
// Four timers in list order a, b, c, e; in frame 3 a's callback stops b, stops and restarts c and
// starts a new timer d, and e's callback restarts a, which stands before it.
TEST_F(TimerTest, APassTicksTheTimersListedWhenItBeganOnce) {
    auto a = AmbrelTimer::Create(100.0f, 0.0f);
    auto b = AmbrelTimer::Create(100.0f, 0.0f);
    auto c = AmbrelTimer::Create(100.0f, 0.0f);
    auto e = AmbrelTimer::Create(100.0f, 0.0f);
    std::shared_ptr<AmbrelTimer> d;
    a->OnUpdate([&] {
        if (engine::Time::FrameCount() != 3) return;
        b->Stop();
        c->Stop().Start();
        d = AmbrelTimer::Create(100.0f, 0.0f);
    });
    e->OnUpdate([&] {
        if (engine::Time::FrameCount() == 3) a->Restart();
    });

    Step(3);
    EXPECT_FLOAT_EQ(a->ElapsedTimeWithDelay(), 0.0f) << "restarted after its tick, not ticked again";
    EXPECT_FLOAT_EQ(b->ElapsedTimeWithDelay(), 0.75f)
        << "stopped by an earlier timer, still ticked this pass";
    EXPECT_FLOAT_EQ(c->ElapsedTimeWithDelay(), 0.75f) << "registered again, keeps its place";
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->ElapsedTimeWithDelay(), 0.0f) << "added during the pass, first ticked in the next";
    EXPECT_FLOAT_EQ(e->ElapsedTimeWithDelay(), 0.75f);

    Step(1);
    EXPECT_FLOAT_EQ(a->ElapsedTimeWithDelay(), 0.25f);
    EXPECT_FLOAT_EQ(b->ElapsedTimeWithDelay(), 0.75f) << "no tick after the pass that stopped it";
    EXPECT_FLOAT_EQ(c->ElapsedTimeWithDelay(), 1.0f);
    EXPECT_FLOAT_EQ(d->ElapsedTimeWithDelay(), 0.25f);
    EXPECT_FLOAT_EQ(e->ElapsedTimeWithDelay(), 1.0f);
    EXPECT_EQ(updater.TimerCount(), 4u) << "only b was dropped";
}

TEST_F(TimerTest, NoTimerIsSkippedWhenAnEarlierOneCompletes) {
    auto first = AmbrelTimer::Create(0.25f, 0.0f);
    auto second = AmbrelTimer::Create(100.0f, 0.0f);
    auto third = AmbrelTimer::Create(100.0f, 0.0f);
    Step(4);  // first completes in the third pass
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_FLOAT_EQ(second->ElapsedTimeWithDelay(), 1.0f);
    EXPECT_FLOAT_EQ(third->ElapsedTimeWithDelay(), 1.0f);
    EXPECT_EQ(updater.TimerCount(), 2u);
}

class Waiter : public engine::Behaviour {
    JELLY_COMPONENT(Waiter)
};

TEST_F(TimerTest, WaitingRoutinesEndOneFrameAfterTheyFirstSeeTheirCondition) {
    Waiter& waiter = scene.CreateGameObject("waiter").AddComponent<Waiter>();
    auto timer = AmbrelTimer::Create(0.5f, 0.0f);
    auto forever = AmbrelTimer::Create(1.0f, 0.0f, -1);
    auto waitComplete = [&]() -> engine::Routine {
        co_await timer->WaitForComplete();
        Note("complete seen");
    };
    auto waitForever = [&]() -> engine::Routine {
        co_await forever->WaitForComplete();
        Note("forever seen");
    };
    auto waitDelay = [&]() -> engine::Routine {
        co_await timer->WaitForDelayComplete();
        Note("delay seen");
    };
    waiter.StartRoutine(waitComplete());
    waiter.StartRoutine(waitForever());
    Step(2);  // the delay passed in frame 1
    waiter.StartRoutine(waitDelay());
    Step(4);  // the timer completes in frame 4
    EXPECT_EQ(events, (Events{"1:forever seen", "3:delay seen", "5:complete seen"}));
}

}  // namespace
}  // namespace AmbrelGames::testing
