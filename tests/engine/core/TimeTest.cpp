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

}  // namespace
}  // namespace engine::testing
