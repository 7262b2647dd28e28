/*
 * Runs coroutines owned by a Recorder and checks the frame in which each wait ends. StartRoutine
 * runs the body up to its first wait, and the scene's frames resume it from there.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

class RoutineTest : public SceneTest {
protected:
    Recorder& owner = scene.CreateGameObject("owner").AddComponent<Recorder>();

    // Puts the frame number before the text, so the log shows when a step ran as well as in what
    // order.
    void Mark(const char* what) { log.push_back(std::to_string(Time::FrameCount()) + ":" + what); }
};

TEST_F(RoutineTest, WaitsResumeAtTheirFrames) {
    // A coroutine reads its lambda's captures from the lambda object itself, so the lambda is kept
    // in a local that outlives the stepping.
    auto routine = [this]() -> Routine {
        Mark("start");
        co_await NextFrame{};
        Mark("next");
        // Five frames are 0.083 s and six are 0.1 s, so a wait begun in frame 1 ends in frame 7.
        co_await WaitForSeconds{0.09f};  // resumes in the sixth frame after
        Mark("seconds");
        co_await EndOfFrame{};
        Mark("end of frame");
    };
    owner.StartRoutine(routine());
    EXPECT_EQ(log, (std::vector<std::string>{"0:start"})) << "runs at once up to its first wait";
    Step(8);
    EXPECT_EQ(log, (std::vector<std::string>{"0:start", "1:next", "7:seconds", "7:end of frame"}));
    EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(RoutineTest, AnAwaitedRoutineIsAdvancedFrameByFrame) {
    auto child = [this]() -> Routine {
        Mark("child");
        co_await NextFrame{};
        Mark("child done");
    };
    auto parent = [this, child]() -> Routine {
        co_await child();
        Mark("parent");
    };
    owner.StartRoutine(parent());
    Step(2);
    // The child starts inside the parent's own start, and the parent goes on in the same frame in
    // which the child ends.
    EXPECT_EQ(log, (std::vector<std::string>{"0:child", "1:child done", "1:parent"}));
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledOrDestroyed) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    owner.StartRoutine(forever());
    Step(2);
    EXPECT_EQ(ticks, 3);
    owner.SetEnabled(false);
    Step(2);
    EXPECT_EQ(ticks, 3);

    // Enabling does not revive the stopped routine: it would add a tick of its own and push the
    // final count past 5.
    owner.SetEnabled(true);
    owner.StartRoutine(forever());
    scene.Destroy(owner.gameObject());
    Step(3);
    EXPECT_EQ(ticks, 5) << "one more step in the frame of Destroy, none after";
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    bool done = false;
    auto wait = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        done = true;
    };
    owner.StartRoutine(wait());
    // Set after the wait has begun, so the wait must follow the scaled clock as it runs. Half a
    // scaled second now takes 60 frames: 59 are too few, 61 enough.
    Time::SetTimeScale(0.5f);
    Step(59);
    EXPECT_FALSE(done);
    Step(2);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine::testing
