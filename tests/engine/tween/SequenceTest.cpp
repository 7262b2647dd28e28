// Sequences: a timeline of tweens, waits and callbacks. The intended use with its timings
// first, then placement (prepend, insert), start values read on arrival, loops, killing and
// the rules that keep a running sequence consistent.
#include "TweenFixture.h"
#include "engine/platform/Log.h"

namespace engine::tween::testing {
namespace {

// With linear easing the value is proportional to time, so the expected numbers can be worked out
// by hand. Returns a handle to the same tween.
Tween Linear(Tween t) {
    return t.SetEase(Ease::Linear);
}

TEST_F(TweenTest, SequenceTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens.To(&a, 1.0f, 1)))               // 0 .. 1
        .Join(Linear(tweens.To(&b, 1.0f, 0.5f)))           // 0 .. 0.5
        .AppendInterval(0.5f)                              // 1 .. 1.5
        .AppendCallback(Note("callback"))                  // 1.5
        .Append(Linear(tweens.To(&c, 1.0f, 1)))            // 1.5 .. 2.5
        .Insert(0.25f, Linear(tweens.To(&d, 1.0f, 0.5f)))  // 0.25 .. 0.75
        .OnComplete(Note("complete"));
    // 1 + 0.5 + 1. The inserted tween ends at 0.75, inside the timeline, and so adds nothing.
    EXPECT_EQ(s.Duration(), 2.5f);

    struct Sample {
        float at, a, b, c, d;
        std::size_t logged;
    };
    // At 0.5 s, for example, a is half-way, b has finished its 0.5 s, and d has run 0.25 of its
    // 0.5 s. The logged column counts notes: one from 1.5 s on, two at the end.
    const Sample samples[] = {
        {0.25f, 0.25f, 0.5f, 0, 0, 0}, {0.5f, 0.5f, 1, 0, 0.5f, 0}, {0.75f, 0.75f, 1, 0, 1, 0},
        {1.25f, 1, 1, 0, 1, 0},        {1.5f, 1, 1, 0, 1, 1},       {2, 1, 1, 0.5f, 1, 1},
        {2.5f, 1, 1, 1, 1, 2},
    };
    float now = 0;
    for (const Sample& at : samples) {
        // The small slack keeps a rounding error from causing an extra step. Steps of 0.25 are
        // exact in binary, which lets the checks below use plain equality.
        while (now < at.at - 1e-6f) {
            Step(0.25f);
            now += 0.25f;
        }
        SCOPED_TRACE(at.at);
        EXPECT_EQ(a, at.a);
        EXPECT_EQ(b, at.b);
        EXPECT_EQ(c, at.c);
        EXPECT_EQ(d, at.d);
        EXPECT_EQ(log.size(), at.logged);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependMovesEverythingLater) {
    float x = 0, y = 0;
    Sequence s = tweens.NewSequence();
    // Each prepend goes in front of what is there, so the order ends up reversed: callback at 0,
    // wait to 0.25, y from 0.25 to 0.75, x from 0.75 to 1.75.
    s.Append(Linear(tweens.To(&x, 1.0f, 1)))
        .Prepend(Linear(tweens.To(&y, 1.0f, 0.5f)))
        .PrependInterval(0.25f)
        .PrependCallback(Note("first"));
    EXPECT_EQ(s.Duration(), 1.75f);
    Step(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(y, 0.0f);
    Step(0.25f);
    EXPECT_EQ(y, 0.5f);
    // Now at 1.0 s, which is 0.25 s into x.
    Step(0.5f);
    EXPECT_EQ(x, 0.25f);
    Step(0.75f);
    EXPECT_EQ(x, 1.0f);
}

// A hand swinging left, right, down and up: each step a there-and-back yoyo that starts from
// wherever the previous step left the hand.
TEST_F(TweenTest, SequenceStepsStartFromWhereTheyAreReached) {
    Vec2 hand{100, 200};
    // One second out and one second back, so each step takes 2 s and four of them make the 8 s
    // checked below.
    auto x = [&](float to) {
        return Linear(tweens.To([&] { return hand.x; }, [&](float v) { hand.x = v; }, to, 1))
            .SetLoops(2, LoopType::Yoyo);
    };
    auto y = [&](float to) {
        return Linear(tweens.To([&] { return hand.y; }, [&](float v) { hand.y = v; }, to, 1))
            .SetLoops(2, LoopType::Yoyo);
    };
    Sequence swing = tweens.NewSequence();
    // Targets are absolute positions: x turns at -200 and 400, y at -100 and 500. The odd seconds
    // in the samples are these turning points, the even ones the returns to the start.
    swing.Append(x(100 - 300)).Append(x(100 + 300)).Append(y(200 - 300)).Append(y(200 + 300));
    EXPECT_EQ(swing.Duration(), 8.0f);
    const std::pair<float, Vec2> samples[] = {
        {1, {-200, 200}}, {2, {100, 200}}, {3, {400, 200}}, {4, {100, 200}},
        {5, {100, -100}}, {7, {100, 500}}, {8, {100, 200}},
    };
    float now = 0;
    for (const auto& [at, want] : samples) {
        while (now < at) {
            Step(0.5f);
            now += 0.5f;
        }
        EXPECT_EQ(hand, want) << "at " << at << " s";
    }
}

TEST_F(TweenTest, ANestedTweenReadsItsStartWhenTheSequenceReachesIt) {
    float x = 0, y = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens.To(&x, 10.0f, 1)))
        .AppendCallback([&] { y = 5; })
        .Append(Linear(tweens.To(&y, 10.0f, 1)));
    // 1.5 s in all. The callback sets y to 5 at 1 s, and half of the way from 5 to 10 is 7.5. A
    // start read at creation would give 5 instead.
    Step(0.5f, 3);
    EXPECT_EQ(y, 7.5f);
}

TEST_F(TweenTest, SequenceLoopsRestartOrYoyo) {
    float x = 0, y = 0;
    int steps = 0;
    Sequence restart = tweens.NewSequence();
    restart.Append(Linear(tweens.To(&x, 1.0f, 0.5f)))
        .AppendCallback(Note("callback"))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    Sequence yoyo = tweens.NewSequence();
    yoyo.Append(Linear(tweens.To(&y, 10.0f, 1))).SetLoops(2, LoopType::Yoyo);
    // At 0.75 s the restarting sequence is 0.25 s into its second 0.5 s loop, and the yoyo is
    // still on its way out.
    Step(0.25f, 3);
    EXPECT_EQ(x, 0.5f);  // rewound and running again
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(y, 7.5f);
    // At 1.5 s the restarting sequence has been finished for half a second, with its inner
    // callback run once per loop.
    Step(0.25f, 3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(y, 5.0f);  // on the way back
    Step(0.25f, 2);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillingATargetKillsTheSequenceHoldingItsTween) {
    Scene scene;
    Transform& bar = scene.CreateGameObject("bar").transform();
    bool hidden = false;
    Sequence hide = tweens.NewSequence();
    hide.Append(tweens.LocalMove(bar, Vec3{0, -1, 0}, 0.2f))
        .Join(tweens.Scale(bar, 0.0f, 0.2f))
        .OnComplete([&] { hidden = true; });
    Step(0.1f);
    // Two tweens animate bar, yet the count is 1, as both belong to the one sequence that dies.
    EXPECT_EQ(tweens.Kill(&bar), 1);
    EXPECT_FALSE(hide.IsActive());
    // Taken after the kill, so any later write by the scale tween would show as a difference.
    const Vec3 scaleWhenKilled = bar.localScale();
    Step(0.1f, 3);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(bar.localScale(), scaleWhenKilled);
}

TEST_F(TweenTest, CompletingASequenceLandsEveryTweenButSkipsItsInnerCallbacks) {
    float x = 0, y = 0;
    Sequence s = tweens.NewSequence();
    s.Append(tweens.To(&x, 1.0f, 1))
        .AppendCallback(Note("inside"))
        .Append(tweens.To(&y, 2.0f, 1))
        .OnComplete(Note("complete"));
    Step(0.25f);
    // Completes from the middle of the first tween. y has not been reached yet but still lands on
    // 2, while the callback between the two tweens is passed over.
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, ASequenceDrivesItsTweensAndLocksOnceItPlays) {
    float x = 0, y = 0;
    Tween inner = Linear(tweens.To(&x, 1.0f, 1));
    Sequence s = tweens.NewSequence();
    s.Append(inner);
    log::Capture capture;
    // Neither call takes effect on a nested tween. The handle stays active, and x reaching 0.5
    // after half a second shows that no delay was added.
    inner.SetDelay(5).Kill();
    EXPECT_TRUE(capture.Contains("inside a sequence"));
    EXPECT_TRUE(inner.IsActive());
    s.Append(inner);
    EXPECT_TRUE(capture.Contains("already in a sequence"));
    // The first step is what locks the timeline: the append after it is refused and the duration
    // stays at 1.
    Step(0.5f);
    EXPECT_EQ(x, 0.5f);
    s.Append(tweens.To(&y, 1.0f, 1));
    EXPECT_TRUE(capture.Contains("started playing"));
    EXPECT_EQ(s.Duration(), 1.0f);
    // Ending the sequence is the way to end a tween it holds.
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, EmptyAndNestedSequences) {
    // Holds a callback but no time, so its length is zero. The first step runs the callback and
    // then completes it, in that order.
    Sequence empty = tweens.NewSequence();
    empty.AppendCallback(Note("at once")).OnComplete(Note("complete"));
    float x = 0, y = 0;
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(tweens.To(&x, 1.0f, 1)));
    Sequence outer = tweens.NewSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Linear(tweens.To(&y, 1.0f, 0.5f)).SetSpeedBased(false));
    // 0.5 of waiting, 1 for the inner sequence and 0.5 for y.
    EXPECT_EQ(outer.Duration(), 2.0f);
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"at once", "complete"}));
    // Reaches 1.0 s, half-way through the inner sequence, which runs from 0.5 to 1.5.
    Step(0.25f, 3);
    EXPECT_EQ(x, 0.5f);
    // Goes on to 2.25 s, past the end, where the inner sequence has ended together with the outer
    // one.
    Step(0.25f, 5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, ASpeedBasedTweenTakesItsPlaceWhenAppended) {
    float x = 0, y = 0;
    Sequence s = tweens.NewSequence();
    // Here 20 is a speed, so covering 10 units takes 0.5 s. The distance must be settled at the
    // append, because the second tween is placed right after it and the total of 1.5 is read
    // before any step.
    s.Append(Linear(tweens.To(&x, 10.0f, 20).SetSpeedBased())).Append(Linear(tweens.To(&y, 1.0f, 1)));
    EXPECT_EQ(s.Duration(), 1.5f);
}

}  // namespace
}  // namespace engine::tween::testing
