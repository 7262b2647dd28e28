// Float tweens through time: the intended use first, then a table of timings (eases, delays,
// relative and from values, loops, speed-based durations), then callbacks, killing, re-use,
// controls, clocks and handles.
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "TweenFixture.h"
#include "engine/platform/Log.h"

namespace engine::tween::testing {
namespace {

// A yoyo of two one-second loops behind a half-second delay takes 2.5 s in all. The steps land at
// 0.5 s (delay just over, still 0), 1.0 s (halfway up, 5), 1.5 s (top, 10) and 2.5 s (bottom
// again, 0). The last step crosses the whole way back at once, and the handle goes inactive in
// that same step because auto-kill was left on.
TEST_F(TweenTest, IntendedUse) {
    float value = 0;
    bool done = false;
    Tween t = tweens.To(&value, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetLoops(2, LoopType::Yoyo)
                  .OnComplete([&] { done = true; });
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);  // still waiting out the delay
    Step(0.5f);
    EXPECT_EQ(value, 5.0f);
    Step(0.5f);
    EXPECT_EQ(value, 10.0f);
    Step(1.0f);
    EXPECT_EQ(value, 0.0f);  // back where it started
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
}

struct TimingCase {
    const char* name;
    float initial;
    // Builds the row's tween on the manager it is given, aimed at the float that already holds
    // `initial`.
    std::function<Tween(Tweens&, float*)> make;
    // Times must rise and be multiples of 0.25, since the test walks forward in such steps and
    // never goes back. A sample at 0 is read before any step, so it shows what making the tween
    // did to the value by itself.
    std::vector<std::pair<float, float>> samples;  // (seconds, value), stepped 0.25 s at a time
};

// Expected values follow from the progress within a loop. The default out-quad gives 1 - (1 -
// 0.5)^2 = 0.75 halfway, hence 7.5. The mirrored yoyo must read 7.5 at 1.5 s as well: the way back
// runs the same curve in reverse, where easing it afresh would give 2.5. For the endless yoyo,
// 10.5 s lies in a forward loop (5) and 11.25 s is a quarter into a backward one (10 - 2.5 = 7.5).
// From rows show their start value at time 0, before any update.
const TimingCase kTimings[] = {
    {"linear",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear); },
     {{0.25f, 2.5f}, {0.5f, 5}, {1, 10}, {1.5f, 10}}},
    {"out-quad unless told otherwise",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1); },
     {{0.5f, 7.5f}, {1, 10}}},
    {"delay",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f); },
     {{0.25f, 0}, {0.5f, 0}, {0.75f, 2.5f}, {1.5f, 10}}},
    {"relative",
     5,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetRelative(); },
     {{0.5f, 10}, {1, 15}}},
    {"from the end value back to the current one",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).From(); },
     {{0, 10}, {0.5f, 5}, {1, 0}}},
    {"from a value relative to the current one",
     2,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).From(3.0f, true); },
     {{0, 5}, {0.5f, 7.5f}, {1, 10}}},
    {"yoyo twice ends where it started",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo); },
     {{0.5f, 5}, {1, 10}, {1.5f, 5}, {2, 0}, {3, 0}}},
    {"yoyo three times ends at the end",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo); },
     {{2.5f, 5}, {3, 10}}},
    {"yoyo mirrors its ease on the way back",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetLoops(2, LoopType::Yoyo); },
     {{0.5f, 7.5f}, {1.5f, 7.5f}, {2, 0}}},
    {"restart loops",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetLoops(2); },
     {{0.75f, 7.5f}, {1.25f, 2.5f}, {2, 10}}},
    {"incremental loops carry on",
     0,
     [](Tweens& w, float* x) {
         // Each loop begins where the one before ended, so 1.5 s reads 10 + 5 = 15 and the third
         // loop ends at 30. The sample at 4 s checks that it stays there.
         return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
     },
     {{1.5f, 15}, {3, 30}, {4, 30}}},
    {"endless yoyo",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo); },
     {{1.5f, 5}, {10.5f, 5}, {11.25f, 7.5f}}},
    {"delay runs once before all loops",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2); },
     {{0.75f, 2.5f}, {1.75f, 2.5f}, {2.5f, 10}}},
    {"speed-based: 4 units per second over 10 units",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 4).SetEase(Ease::Linear).SetSpeedBased(); },
     {{1.25f, 5}, {2.25f, 9}, {2.5f, 10}}},
    {"its own time scale",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase(Ease::Linear).SetTimeScale(2); },
     {{0.25f, 5}, {0.5f, 10}}},
    {"zero duration lands at the first step",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 0); },
     {{0, 0}, {0.25f, 10}}},
    {"custom ease",
     0,
     [](Tweens& w, float* x) { return w.To(x, 10.0f, 1).SetEase([](float t) { return t * t * t; }); },
     {{0.5f, 1.25f}, {1, 10}}},
};

// Every row gets its own manager and float, so a tween left running by one row, such as the
// endless yoyo, cannot reach the next.
TEST_F(TweenTest, TimingTable) {
    for (const TimingCase& c : kTimings) {
        SCOPED_TRACE(c.name);
        Tweens w;
        float x = c.initial;
        // The returned handle is dropped on purpose: the manager keeps the tween running without
        // it.
        c.make(w, &x);
        float now = 0;
        for (const auto& [at, want] : c.samples) {
            // The small margin keeps rounding in `now` from adding a step too many, which would
            // read the value 0.25 s late. For a sample at 0 the loop does not run at all.
            while (now < at - 1e-6f) {
                w.Update(0.25f);
                now += 0.25f;
            }
            EXPECT_NEAR(x, want, 1e-5f) << "at " << at << " s";
        }
    }
}

// Two loops of 0.5 s make 1 s, or four steps of 0.25 s. The step callback fires at the end of both
// loops, the last one included, and there it comes before complete. Kill closes the list because a
// finished tween is removed by default.
TEST_F(TweenTest, CallbacksComeInOrder) {
    float x = 0;
    int updates = 0;
    tweens.To(&x, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(0.25f, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 4);
    // Two more steps past the end must add nothing to the log.
    Step(0.25f, 2);
    EXPECT_EQ(log.size(), 5u);
}

// The first step leaves the tween inside its 0.5 s delay, so nothing is logged. The second reaches
// the end of the delay exactly, and that is enough to fire start although no time of the movement
// itself has passed.
TEST_F(TweenTest, OnStartWaitsForTheDelay) {
    float x = 0;
    tweens.To(&x, 1.0f, 1).SetDelay(0.5f).OnStart(Note("start"));
    Step(0.25f);
    EXPECT_TRUE(log.empty());
    Step(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

// Kill takes effect inside the call: the kill callback is logged and the handle is inactive before
// another step runs. A quarter of the way to 10 is 2.5, and the four later steps, which would have
// finished the tween, must leave it there.
TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    float x = 0;
    Tween t = tweens.To(&x, 10.0f, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(0.25f);
    t.Kill();
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_FALSE(t.IsActive());
    Step(0.25f, 4);
    EXPECT_EQ(x, 2.5f);
}

// With true, Kill writes the end value first and then fires complete before kill, all without a
// step.
TEST_F(TweenTest, KillWithCompletionJumpsToTheEnd) {
    float x = 0;
    Tween t = tweens.To(&x, 10.0f, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(0.25f);
    t.Kill(true);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

// The two ints serve as target keys through their addresses; their values play no part. Kill
// returns how many tweens it ended, so the two under `a` give 2 and the later search for id 7
// finds none. Killing id 8 with completion puts z at its end value, and the active count is
// already 0 with no step in between.
TEST_F(TweenTest, KillEveryTweenOfATargetOrAnId) {
    int a = 0, b = 0;
    float x = 0, y = 0, z = 0;
    tweens.To(&x, 1.0f, 1).SetTarget(&a);
    tweens.To(&y, 1.0f, 1).SetTarget(&a).SetId(7);
    Tween other = tweens.To(&z, 1.0f, 1).SetTarget(&b).SetId(8);
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.KillById(7), 0);  // already gone with its target
    EXPECT_EQ(tweens.KillById(8, true), 1);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A handle has to tell its own tween from a later one in the same slot. The index alone cannot do
// that, as both handles share it here.
TEST_F(TweenTest, KilledTweensAreFreedAndTheirHandlesStayStale) {
    float x = 0, y = 0;
    Tween first = tweens.To(&x, 1.0f, 1);
    first.Kill();
    Step(0.25f);  // the step frees the slot
    Tween second = tweens.To(&y, 1.0f, 1);
    EXPECT_EQ(second.id().index, first.id().index);  // the same pooled slot...
    EXPECT_FALSE(first.IsActive());                  // ...but the old handle does not see it
    // Calls through the stale handle are ignored and can still be chained; if they reached the
    // slot, `second` would be paused and killed. A default-made handle behaves the same way below.
    first.SetDelay(5).Pause().Kill();
    EXPECT_TRUE(second.IsPlaying());
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Pause().Kill();
}

// The inner scope destroys the manager while the tween is still running. The handle must notice
// this by itself, since manager() turns null and Kill becomes a call without effect.
TEST_F(TweenTest, AHandleOutlivingItsManagerIsInactive) {
    float x = 0;
    Tween t;
    {
        Tweens shortLived;
        t = shortLived.To(&x, 1.0f, 1);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(t.manager(), nullptr);
    t.Kill();
}

// A bar kept across fills: re-used by changing its values, including once it has completed.
TEST_F(TweenTest, KeptTweenIsReusedByChangingItsValues) {
    // With out-quad, half of the 0.5 s gives 0.75 of the way, so the bar stands at 0.4 * 0.75 =
    // 0.3. Auto-kill is off because the tween has to survive its own completion to be used again
    // further down.
    float bar = 0;
    Tween fill = tweens.To(&bar, 0.4f, 0.5f).SetAutoKill(false);
    Step(0.25f);
    EXPECT_NEAR(bar, 0.3f, 1e-6f);
    // Play comes before the new values here and after completion alike, so the same pair of calls
    // works whether the fill is still moving or has finished. ChangeValues then restarts the time,
    // and half of the new 0.5 s gives 0.3 + 0.5 * 0.75 = 0.675.
    fill.Play().ChangeValues(bar, 0.8f, 0.5f);
    EXPECT_NEAR(bar, 0.3f, 1e-6f);  // rewound to the new start, which is where it was
    Step(0.25f);
    EXPECT_NEAR(bar, 0.3f + 0.5f * 0.75f, 1e-6f);
    Step(0.25f);
    EXPECT_EQ(bar, 0.8f);
    EXPECT_TRUE(fill.IsActive());
    EXPECT_TRUE(fill.IsComplete());
    // The tween is complete at this point, yet it runs a full 0.5 s again, this time downwards
    // from 0.8 to 0.2.
    fill.Play().ChangeValues(bar, 0.2f, 0.5f);
    Step(0.5f);
    EXPECT_EQ(bar, 0.2f);
}

// A counter's pop: a held yoyo that is cut short and restarted from its beginning.
TEST_F(TweenTest, KeptYoyoRestartsFromItsBeginning) {
    // One loop lasts 0.2 s, so 0.1 s is halfway up: 1 + 0.25 * 0.75 = 1.1875. After the restart
    // two steps reach the top at 1.25, and two more bring it back to exactly 1. Had the 0.1 s
    // already played still counted, the top would come a step early.
    Vec3 scale{1};
    Tween pop = tweens.To(&scale, Vec3{1.25f}, 0.2f).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
    Step(0.1f);
    EXPECT_NEAR(scale.x, 1.1875f, 1e-5f);
    pop.ChangeValues(Vec3{1}, Vec3{1.25f}, 0.2f).Restart();
    EXPECT_EQ(scale, Vec3{1});
    Step(0.1f, 2);
    EXPECT_NEAR(scale.x, 1.25f, 1e-5f);
    Step(0.1f, 2);
    EXPECT_EQ(scale, Vec3{1});
    EXPECT_TRUE(pop.IsComplete());
}

TEST_F(TweenTest, ChangeEndOrStartValue) {
    float x = 0;
    Tween t = tweens.To(&x, 10.0f, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.5f);
    // A duration of -1 keeps the present one. Half a second later the value is 5 + 15 / 2 = 12.5.
    t.ChangeEndValue(20.0f, -1, true);  // from where it is now (5) to 20, again over 1 s
    EXPECT_EQ(x, 5.0f);
    Step(0.5f);
    EXPECT_EQ(x, 12.5f);
    // The end stays 20 and the duration becomes 2 s, so the value jumps to 0 at once and one
    // second brings it to 10.
    t.ChangeStartValue(0.0f, 2.0f);
    EXPECT_EQ(x, 0.0f);
    Step(1.0f);
    EXPECT_EQ(x, 10.0f);
    // The capture must exist before the faulty call, whose complaint goes to the log.
    log::Capture capture;
    t.ChangeEndValue(Vec3{1});  // the wrong kind of value
    EXPECT_TRUE(capture.Contains("wrong type"));
}

// Times here include the 0.25 s delay: 0.5 s after the start the tween has moved for 0.25 s and
// stands at 2.5. The step made while paused does not count, so one more after Play gives 5 and not
// 7.5.
TEST_F(TweenTest, PausePlayRewindRestartCompleteGoto) {
    float x = 0;
    Tween t = tweens.To(&x, 10.0f, 1)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.25f)
                  .SetAutoKill(false)
                  .OnComplete(Note("complete"));
    Step(0.5f);
    EXPECT_EQ(x, 2.5f);
    t.Pause();
    Step(0.25f);
    EXPECT_EQ(x, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_EQ(x, 5.0f);
    // Rewind puts the value back and leaves the tween paused, whereas Restart puts it back and
    // lets it run.
    t.Rewind();
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);  // the delay runs again
    Step(0.25f);
    EXPECT_EQ(x, 2.5f);
    // The time given to Goto counts from the start of the delay: (1 - 0.25) * 10 = 7.5. It also
    // pauses the tween, and Complete works from that paused state.
    t.Goto(1.0f);
    EXPECT_EQ(x, 7.5f);  // delay included
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(log.empty());
    t.Complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

// An endless tween has no end to jump to, so Complete leaves x at 2.5. Goto past the end stops at
// the end value of 10 but does not remove the tween itself; the next step does that, without
// firing complete.
TEST_F(TweenTest, CompleteDoesNothingToEndlessLoopsAndGotoTheEndAutoKills) {
    float x = 0, y = 0;
    Tween endless = tweens.To(&x, 10.0f, 1).SetLoops(-1).SetEase(Ease::Linear);
    Step(0.25f);
    endless.Complete();
    EXPECT_EQ(x, 2.5f);
    Tween once = tweens.To(&y, 10.0f, 1).OnComplete(Note("complete"));
    once.Goto(5.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_TRUE(once.IsActive());
    Step(0.25f);
    EXPECT_FALSE(once.IsActive());
    EXPECT_TRUE(log.empty());  // Goto fires nothing
}

// Update takes the scaled time first and the unscaled time second. Each tween listens to one
// clock, so every call here must move its own kind and leave the others where they were.
TEST_F(TweenTest, ManualUnscaledAndFixedClocks) {
    float normal = 0, manual = 0, unscaled = 0, fixed = 0;
    tweens.To(&normal, 1.0f, 1).SetEase(Ease::Linear);
    Tween byHand = tweens.To(&manual, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    tweens.To(&unscaled, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    tweens.To(&fixed, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    tweens.Update(0.0f, 0.25f);  // time scale 0: only the unscaled tween moves
    EXPECT_EQ(normal, 0.0f);
    EXPECT_EQ(unscaled, 0.25f);
    EXPECT_EQ(manual, 0.0f);
    tweens.ManualUpdate(0.5f, 0.5f);
    EXPECT_EQ(manual, 0.5f);
    // On a handle, ManualUpdate moves that one tween, on top of the 0.5 s given through the
    // manager.
    byHand.ManualUpdate(0.25f, 0.25f);
    EXPECT_EQ(manual, 0.75f);
    EXPECT_EQ(fixed, 0.0f);
    tweens.FixedUpdate(0.5f);
    EXPECT_EQ(fixed, 0.5f);
    // The manager's own time scale doubles the step: 0.25 s counts as 0.5 s for the normal tween.
    tweens.SetTimeScale(2);
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(normal, 0.5f);
}

TEST_F(TweenTest, DelayedCallAndWaitForCompletion) {
    Tween call = tweens.DelayedCall(0.5f, Note("called"));
    // The wait is taken while the call is still pending. Its condition can be asked at any time
    // and turns true in the step that makes the call, even though the tween is removed then.
    WaitUntil wait = call.WaitForCompletion();
    Step(0.25f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(wait.condition());
    Step(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"called"});
    EXPECT_TRUE(wait.condition());
}

// All of this happens while the manager is in the middle of an update, so its list of tweens and
// the callback being run must survive changes from within. In the first step `maker` finishes,
// kills `victim` and makes a new tween on z, which still reads 1 afterwards. In the second step
// the new tween reaches 2 and `self` stops at 5.
TEST_F(TweenTest, CallbacksMayKillMakeAndReplaceTweens) {
    float x = 0, y = 0, z = 0;
    // Declared ahead of the tween so that the callback can capture it by reference and use it once
    // it has been assigned.
    Tween self;
    self = tweens.To(&x, 10.0f, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (x >= 5) self.Kill();
    });
    Tween victim = tweens.To(&y, 10.0f, 1);
    Tween maker = tweens.To(&z, 1.0f, 0.25f).OnComplete([&] {
        victim.Kill();
        tweens.To(&z, 2.0f, 0.25f).SetEase(Ease::Linear);  // takes its first step next time
    });
    maker.OnStepComplete([&] { maker.OnStepComplete(Note("replaced")); });  // replaces itself while running
    Step(0.25f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(z, 1.0f);
    Step(0.25f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(z, 2.0f);
    Step(0.25f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The capture holds 200 bytes of padding and a shared pointer, so it is large and also needs its
// destructor run. The use count of 1 at the end shows that the stored callback was destroyed in
// the step that finished the tween.
TEST_F(TweenTest, BigCapturesStillWork) {
    float x = 0;
    auto big = std::make_shared<std::vector<int>>(100, 1);
    std::array<char, 200> padding{};
    padding[0] = 'p';
    std::string seen;
    tweens.To(&x, 1.0f, 0.25f).OnComplete([big, padding, &seen] {
        seen = std::string(1, padding[0]) + std::to_string(big->size());
    });
    Step(0.25f);
    EXPECT_EQ(seen, "p100");
    EXPECT_EQ(big.use_count(), 1);  // the callback's copy went with the tween
}

}  // namespace
}  // namespace engine::tween::testing
