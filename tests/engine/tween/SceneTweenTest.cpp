// Tweens inside a real scene: stepped by the frame after Update, on the scene's clocks, and
// dying safely with the objects they animate.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"

namespace engine::tween {
namespace {

class SceneTween : public ::testing::Test {
protected:
    SceneTween() { Time::Reset(); }
    ~SceneTween() override { Time::Reset(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
    Scene scene;
};

// Pops its own object on its first frame, the way a win text does.
class Popper : public Behaviour {
    JELLY_COMPONENT(Popper)
public:
    Tween pop;
    int completions = 0;
    float fill = 0;  // a field of its own, tweened through a pointer

protected:
    void Start() override {
        pop = tween::Scale(transform(), 1.3f, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
            ++completions;
        });
        Tweens::Of(scene()).To(&fill, 1.0f, 2.0f).SetLink(*this).OnKill([this] { ++completions; });
    }
    void OnDestroy() override { pop.Kill(); }
};

TEST_F(SceneTween, AComponentAnimatesItselfFrameByFrame) {
    GameObject& obj = scene.CreateGameObject("win text");
    Popper& popper = obj.AddComponent<Popper>();
    Frames(1);  // made in Start and stepped the same frame, after Update
    EXPECT_GT(obj.transform().localScale().x, 1.0f);
    Frames(29);  // 0.5 s at 60 frames per second: at the top
    EXPECT_NEAR(obj.transform().localScale().x, 1.3f, 1e-5f);
    Frames(30);
    EXPECT_EQ(obj.transform().localScale(), Vec3{1});
    EXPECT_EQ(popper.completions, 1);
    EXPECT_FALSE(popper.pop.IsActive());
}

TEST_F(SceneTween, DestroyedTargetsStopWithoutBeingTouched) {
    GameObject& obj = scene.CreateGameObject("flier");
    obj.AddComponent<Popper>();
    Frames(2);
    Tweens& tweens = Tweens::Of(scene);
    int callbacks = 0;
    Tween move =
        tween::MoveY(obj.transform(), 5, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Sequence chain = tweens.NewSequence();
    chain.Append(tween::LocalMove(obj.transform(), Vec3{1, 0, 0}, 0.5f)).OnComplete([&] { ++callbacks; });
    scene.Destroy(obj);
    Frames(1);  // gone at the end of this frame; from the next one on nothing may touch it
    Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(chain.IsActive());
    EXPECT_EQ(callbacks, 0);  // their callbacks would talk to a dead object: none runs
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SceneTween, ASequenceDiesWithTheObjectItsTweensAnimated) {
    GameObject& obj = scene.CreateGameObject("bubble");
    bool hidden = false;
    Sequence show = Tweens::Of(scene).NewSequence();
    show.Append(tween::Scale(obj.transform(), 1.3f, 0.1f)).AppendInterval(1.0f).OnComplete([&] {
        hidden = true;
    });
    Frames(12);  // the scale is done; the sequence waits
    scene.Destroy(obj);
    Frames(60);
    EXPECT_FALSE(hidden);  // its callback was about the bubble
    EXPECT_FALSE(show.IsActive());
}

TEST_F(SceneTween, TimeScaleStopsScaledTweensOnly) {
    float scaled = 0, unscaled = 0;
    Tweens& tweens = Tweens::Of(scene);
    tweens.To(&scaled, 1.0f, 1).SetEase(Ease::Linear);
    tweens.To(&unscaled, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_NEAR(scaled, 0.5f, 1e-5f);
}

TEST_F(SceneTween, FixedTweensStepWithThePhysics) {
    float fixed = 0;
    Tweens::Of(scene).To(&fixed, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    scene.Frame(0.04f);  // two fixed steps of 0.02 s
    EXPECT_NEAR(fixed, 0.04f, 1e-6f);
}

TEST_F(SceneTween, ManualTweensWaitForTheirStepper) {
    float manual = 0;
    Tweens& tweens = Tweens::Of(scene);
    tweens.To(&manual, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Frames(10);
    EXPECT_EQ(manual, 0.0f);
    tweens.ManualUpdate(0.25f, 0.25f);
    EXPECT_EQ(manual, 0.25f);
}

// Waits for a tween in a routine.
class Waiter : public Behaviour {
    JELLY_COMPONENT(Waiter)
public:
    bool resumed = false;
    float value = 0;

protected:
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        co_await tween::Of(*this).To(&value, 1.0f, 0.25f).SetLink(*this).WaitForCompletion();
        resumed = true;
    }
};

TEST_F(SceneTween, ARoutineWaitsForATween) {
    Waiter& w = scene.CreateGameObject().AddComponent<Waiter>();
    Frames(10);
    EXPECT_FALSE(w.resumed);
    Frames(10);
    EXPECT_TRUE(w.resumed);
    EXPECT_EQ(w.value, 1.0f);
}

TEST_F(SceneTween, ActiveSceneEntryPointsAndSceneEnd) {
    int calls = 0;
    tween::DelayedCall(0.1f, [&] { ++calls; });
    float x = 0;
    tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f);
    Frames(7);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x, 1.0f);
    // A scene that ends with tweens still running drops them quietly.
    auto other = std::make_unique<Scene>();
    GameObject& obj = other->CreateGameObject();
    obj.AddComponent<Popper>();
    other->Frame(0.1f);
    other.reset();
}

}  // namespace
}  // namespace engine::tween
