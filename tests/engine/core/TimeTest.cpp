#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

class StepClock : public Behaviour {
    JELLY_COMPONENT(StepClock)
public:
    float fixedDelta = 0, frameDelta = 0;

protected:
    void FixedUpdate() override { fixedDelta = Time::DeltaTime(); }
    void Update() override { frameDelta = Time::DeltaTime(); }
};

TEST_F(SceneTest, TimeAdvancesScaledAndUnscaled) {
    StepClock& clock = scene.CreateGameObject().AddComponent<StepClock>();
    Time::SetTimeScale(0.5f);
    Step(4, 0.04f);
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.08f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.16f);
    EXPECT_FLOAT_EQ(clock.frameDelta, 0.02f);
    EXPECT_FLOAT_EQ(clock.fixedDelta, 0.02f) << "inside a physics step the delta is the fixed step";
    EXPECT_FLOAT_EQ(Time::FixedTime(), 0.08f);
}

TEST_F(SceneTest, ZeroTimeScaleFreezesPhysicsButNotFrames) {
    StepClock& clock = scene.CreateGameObject().AddComponent<StepClock>();
    Time::SetTimeScale(0);
    Step(10, 0.02f);
    EXPECT_EQ(clock.fixedDelta, 0.0f);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_EQ(Time::FixedTime(), 0.0f);
}

// Pops happen inside physics steps; what they destroy or wait for must come due on the frame's
// clock even hours into a run (single-precision clocks had drifted seconds apart by then).
class DelayedFromAStep : public Behaviour {
    JELLY_COMPONENT(DelayedFromAStep)
public:
    bool armed = false;
    bool waited = false;
    Ref<GameObject> victim;

protected:
    void FixedUpdate() override {
        if (!armed) return;
        armed = false;
        scene().Destroy(*victim, 0.5f);
        StartRoutine(Wait());
    }

private:
    Routine Wait() {
        co_await WaitForSeconds{0.5f};
        waited = true;
    }
};

TEST_F(SceneTest, HoursIntoARunWaitsAskedForInAPhysicsStepEndOnTime) {
    const Ref<GameObject> victim = &scene.CreateGameObject("victim");
    DelayedFromAStep& d = scene.CreateGameObject("d").AddComponent<DelayedFromAStep>();
    d.victim = victim;
    Step(60 * 60 * 150, 1.0f / 60.0f);  // two and a half hours at 60 frames a second
    EXPECT_NEAR(Time::FixedTime(), Time::TimeSinceStart(), 0.021f);
    EXPECT_NEAR(Time::TimeSinceStart(), 9000.0f, 0.01f);

    d.armed = true;
    Step(30, 1.0f / 60.0f);  // the wait is asked for in the first of these frames
    EXPECT_TRUE(victim) << "not before its half second";
    EXPECT_FALSE(d.waited);
    Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(victim);
    EXPECT_TRUE(d.waited);
}

}  // namespace
}  // namespace engine::testing
