/*
 * Pins down when lifecycle steps run, using Recorders that write each step to the fixture's log.
 * Awake and OnEnable come at once when an object is created active or first activated, while Start
 * and the update steps wait for a frame. Destroy waits for the end of a frame, whereas
 * DestroyImmediate acts inside the call. The tests clear the log between phases so that each
 * comparison covers one phase only.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(SceneTest, FirstFrameRunsStepsInLifecycleOrder) {
    GameObject& o = scene.CreateGameObject("a");
    o.AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));  // at once, on creation

    // Drops the creation steps, so the next comparison holds only what the frame adds.
    log.clear();
    Step(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, FixedStepsFollowTheAccumulatorAndTheDeltaIsClamped) {
    scene.CreateGameObject("a").AddComponent<Recorder>(&log, "a");
    auto fixedSteps = [&] { return std::count(log.begin(), log.end(), "a.FixedUpdate"); };

    // The remainder carries over: 0.0167 gives no step, 0.0333 gives one and leaves 0.0133, then
    // 0.03 gives one and leaves 0.01.
    Step(3, 1.0f / 60.0f);  // 0.05 s: two 0.02 s steps
    EXPECT_EQ(fixedSteps(), 2);

    log.clear();
    Step(1, 10.0f);  // a 10 s stall simulates at most the maximum delta
    // The 0.01 s left over from the frames above is half a fixed step, which is the 0.5 added here
    // before the cast cuts off the fraction.
    EXPECT_EQ(fixedSteps(), static_cast<long>(Time::MaximumDeltaTime() / 0.02f + 0.5f));
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 10.0f);
}

TEST_F(SceneTest, InactiveObjectsAndDisabledComponentsTakeNoSteps) {
    // At 1/60 s a frame, the few frames below never add up to 100 s, so FixedUpdate stays out of
    // the log.
    Time::SetFixedDeltaTime(100);  // frame steps only
    GameObject& parent = scene.CreateGameObject("p");
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("c", &parent.transform());
    child.AddComponent<Recorder>(&log, "c");
    EXPECT_TRUE(log.empty()) << "Awake waits for the first activation";
    EXPECT_FALSE(child.activeInHierarchy());

    Step();
    EXPECT_TRUE(log.empty());

    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    log.clear();
    // Disabled before any frame has run, so Start is still owed. It comes in the first frame after
    // enabling, while Awake is not repeated.
    child.GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
    child.GetComponent<Recorder>()->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Time::SetFixedDeltaTime(100);  // frame steps only
    GameObject& victim = scene.CreateGameObject("victim");
    victim.AddComponent<Recorder>(&log, "v");
    // The Ref turns null once the object is gone. The plain reference does not, so after the
    // destroying frame only the Ref and the name lookup are used.
    Ref<GameObject> ref(&victim);
    Step();

    scene.Destroy(victim);
    EXPECT_TRUE(ref) << "still there during the frame";
    EXPECT_EQ(scene.Find("victim"), &victim);
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST_F(SceneTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject& o = scene.CreateGameObject("o");
    Ref<GameObject> ref(&o);
    scene.Destroy(o, 0.5f);
    // The delay is 30 frames long. 29 frames (0.483 s) are too few and 31 (0.517 s) are enough;
    // frame 30 itself goes unchecked, as rounding could tip it either way.
    Step(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildrenAndComponentRefsGoNull) {
    GameObject& parent = scene.CreateGameObject("p");
    GameObject& child = scene.CreateGameObject("c", &parent.transform());
    // The Ref is to a component on the child, two levels below what gets destroyed: the parent
    // takes the child, and the child its component.
    Ref<Recorder> rec(&child.AddComponent<Recorder>());
    scene.Destroy(parent);
    Step();
    EXPECT_FALSE(rec);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, AComponentMayDestroyItselfAndSpawnASiblingInItsOwnStep) {
    GameObject& a = scene.CreateGameObject("a");
    Recorder& r = a.AddComponent<Recorder>(&log, "a");
    r.onUpdate = [&](Recorder& self) {
        // Destroy is deferred, so self and its scene can still be used on the next line.
        self.scene().Destroy(self.gameObject());
        self.scene().CreateGameObject("b").AddComponent<Recorder>(&log, "b");
        self.onUpdate = nullptr;
    };
    Step();
    // b wakes at once but takes its first steps next frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnDestroy"), 1);
    Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 1);
}

// Destruction keeps its lists between calls; one destroyed from inside another's OnDestroy must
// not take over the list the outer one is still walking.
TEST_F(SceneTest, AnOnDestroyMayDestroyAnotherTreeAtOnce) {
    GameObject& a = scene.CreateGameObject("a");
    GameObject& aChild = scene.CreateGameObject("a1", &a.transform());
    GameObject& b = scene.CreateGameObject("b");
    scene.CreateGameObject("b1", &b.transform()).AddComponent<Recorder>(&log, "b1");
    // Runs in the middle of destroying a, while b is still alive, so the captured reference to b
    // is valid.
    a.AddComponent<Recorder>(&log, "a").onDestroy = [&](Recorder& self) {
        self.scene().DestroyImmediate(b);
    };
    aChild.AddComponent<Recorder>(&log, "a1");
    const std::size_t before = scene.objectCount();
    scene.DestroyImmediate(a);
    for (const char* id : {"a.OnDestroy", "a1.OnDestroy", "b1.OnDestroy"})
        EXPECT_EQ(std::count(log.begin(), log.end(), id), 1) << id;
    // All four objects are gone: a and a1 through the outer call, b and b1 through the nested one.
    EXPECT_EQ(scene.objectCount(), before - 4);
    Step();
}

TEST_F(SceneTest, FindByTypeWalksTheHierarchyInOrderAndSkipsInactiveObjects) {
    GameObject& first = scene.CreateGameObject("first");
    GameObject& hidden = scene.CreateGameObject("hidden", &first.transform());
    GameObject& second = scene.CreateGameObject("second", &first.transform());
    GameObject& third = scene.CreateGameObject("third");
    Recorder& h = hidden.AddComponent<Recorder>();
    Recorder& s = second.AddComponent<Recorder>();
    Recorder& t = third.AddComponent<Recorder>();
    hidden.SetActive(false);

    // The walk is depth first: first, hidden, second, third. The hidden object is passed over,
    // which leaves second as the earliest match.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &s);
    std::vector<Recorder*> all;
    scene.FindObjectsOfType(all);
    EXPECT_EQ(all, (std::vector<Recorder*>{&s, &t}));
    EXPECT_EQ(scene.CountObjectsOfType<Recorder>(), 2);

    // Sibling order is hierarchy order.
    second.transform().SetSiblingIndex(0);
    hidden.SetActive(true);
    all.clear();
    scene.FindObjectsOfType(all);
    // The components were added in the order h, s, t, so this result shows that the hierarchy
    // decides and not the order of creation.
    EXPECT_EQ(all, (std::vector<Recorder*>{&s, &h, &t}));
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDisablesTheSubtree) {
    GameObject& off = scene.CreateGameObject("off");
    off.SetActive(false);
    GameObject& o = scene.CreateGameObject("o");
    o.AddComponent<Recorder>(&log, "o");
    log.clear();
    // The object's own active flag is not touched. The inactive parent alone turns it off, at once
    // and without a frame.
    o.transform().SetParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(log, (Log{"o.OnDisable"}));
}

}  // namespace
}  // namespace engine::testing
