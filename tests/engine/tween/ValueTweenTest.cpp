// What each kind of value does part-way and at the end: integers, vectors, colours and alpha,
// rotations (shortest way, Euler angles), getter-setter pairs, punches and shakes.
#include <algorithm>
#include <cmath>

#include "TweenFixture.h"
#include "engine/math/Rotation.h"

namespace engine::tween::testing {
namespace {

// The getter is asked at the first step, so the count runs from 40 to 100. A quarter of the 2 s
// gives 40 + 60 / 4 = 55; a start read when the tween was made would have given 25.
TEST_F(TweenTest, IntegersCountInWholeNumbersAndStartWhereTheyWereTold) {
    int shown = -1;
    std::vector<int> seen;
    int start = 0;
    tweens
        .To([&] { return start; },
            [&](int v) {
                shown = v;
                seen.push_back(v);
            },
            100, 2.0f)
        .SetEase(Ease::Linear);
    start = 40;  // read when the tween starts, not when it was made
    Step(0.5f);
    EXPECT_EQ(shown, 55);
    Step(1.5f);
    EXPECT_EQ(shown, 100);
    // Rounding to whole numbers may repeat a value but must never make the count go backwards.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// Alpha is a component like the rest: it falls from 1 to 0.5 halfway and to 0 at the end.
TEST_F(TweenTest, VectorsAndColoursMoveEveryComponent) {
    Vec2 a{0, 0};
    Vec4 b{0, 0, 0, 0};
    Color c{0, 0, 0, 1};
    tweens.To(&a, Vec2{2, -4}, 1).SetEase(Ease::Linear);
    tweens.To(&b, Vec4{1, 2, 3, 4}, 1).SetEase(Ease::Linear);
    tweens.To(&c, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(a, (Vec2{1, -2}));
    EXPECT_EQ(b, (Vec4{0.5f, 1, 1.5f, 2}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
    Step(0.5f);
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, AlphaMovesAloneAndKeepsColourChangesMadeMeanwhile) {
    Color label{1, 1, 1, 0};
    tweens.ToAlpha(&label, 1.0f, 0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(label, (Color{1, 1, 1, 0.5f}));
    // The tween must write alpha into whatever colour is there at that moment. Writing back a
    // colour remembered from the start would undo this change and make red 1 again.
    label.r = 0;  // someone else recolours it
    Step(0.25f);
    EXPECT_EQ(label, (Color{0, 1, 1, 1}));
}

float AngleBetween(Quat a, Quat b) {
    return Angle(a, b);
}

// 350 degrees is the same orientation as -10, so halfway is -5 and not 175. A rotation can be
// written in more than one way, which is why the angle between the two is checked and not their
// components.
TEST_F(TweenTest, QuaternionsTakeTheShortWay) {
    Quat q = kIdentity;
    tweens.To(&q, AngleAxis(350, kUp), 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_LT(AngleBetween(q, AngleAxis(-5, kUp)), 1e-3f);
    Step(0.5f);
    EXPECT_LT(AngleBetween(q, AngleAxis(-10, kUp)), 1e-3f);
}

// The fast mode takes 350 as -10 and is at -5 halfway. Beyond 360 the angle is taken literally:
// 720 gives 360 at half time, which looks like no turn at all, and 540 at three quarters, which
// looks like 180. That second sample is what tells a spin from standing still.
TEST_F(TweenTest, EulerRotationsTakeTheShortWayPerAxisOrSpinLiterally) {
    Scene scene;
    Transform& fast = scene.CreateGameObject("fast").transform();
    Transform& spin = scene.CreateGameObject("spin").transform();
    tweens.LocalRotate(fast, Vec3{0, 350, 0}, 1).SetEase(Ease::Linear);
    tweens.LocalRotate(spin, Vec3{0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_LT(AngleBetween(fast.localRotation(), Euler(0, -5, 0)), 1e-3f);
    EXPECT_LT(AngleBetween(spin.localRotation(), Euler(0, 0, 0)), 1e-2f);  // one whole turn so far
    Step(0.25f);
    EXPECT_LT(AngleBetween(spin.localRotation(), Euler(0, 180, 0)), 1e-2f);
    // By a relative amount: as far as asked, even in the fast mode.
    Transform& turn = scene.CreateGameObject("turn").transform();
    // Taken the short way, 720 degrees would shrink to nothing. As a relative amount it turns in
    // full: 90 after an eighth of a second and 270 after three eighths.
    tweens.LocalRotate(turn, Vec3{0, 720, 0}, 1).SetEase(Ease::Linear).SetRelative();
    Step(0.125f);
    EXPECT_LT(AngleBetween(turn.localRotation(), Euler(0, 90, 0)), 1e-2f);
    Step(0.25f);
    EXPECT_LT(AngleBetween(turn.localRotation(), Euler(0, 270, 0)), 1e-2f);
}

// Move works in world space while the parent sits at x 10, so halfway between 10 and 12 the child
// is at world x 11.
TEST_F(TweenTest, TransformShortcutsMoveScaleAndTurn) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition(Vec3{10, 0, 0});
    Transform& t = scene.CreateGameObject("child", &parent.transform()).transform();
    tweens.Move(t, Vec3{12, 2, 0}, 1).SetEase(Ease::Linear);
    tweens.Scale(t, 2.0f, 1).SetEase(Ease::Linear);
    tweens.RotateQuaternion(t, AngleAxis(90, kForward), 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(t.position().x, 11, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 1, 1e-5f);
    EXPECT_EQ(t.localScale(), Vec3{1.5f});
    EXPECT_LT(AngleBetween(t.rotation(), AngleAxis(45, kForward)), 1e-3f);
    // Both tweens end in the same step, Move with a target of y 2 and this one with 5. The later
    // one must decide y and leave x to the first.
    tweens.LocalMoveY(t, 5, 0.5f).SetEase(Ease::Linear);  // only y, the x tween goes on
    Step(0.5f);
    EXPECT_NEAR(t.position().x, 12, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 5, 1e-5f);
    EXPECT_EQ(tweens.Kill(&t), 0);  // all done already
}

// Halfway from 0.25 to 0.75 is 0.5. The setter is called once per step and not when the tween is
// made, hence two writes.
TEST_F(TweenTest, GetterSetterPairsReachAnyValue) {
    struct Slider {
        float value = 0.25f;
    } slider;
    int writes = 0;
    tweens
        .To([&] { return slider.value; },
            [&](float v) {
                slider.value = v;
                ++writes;
            },
            0.75f, 0.5f)
        .SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(slider.value, 0.5f);
    Step(0.25f);
    EXPECT_EQ(slider.value, 0.75f);
    EXPECT_EQ(writes, 2);
}

// The loop makes 39 steps of 0.025 s, stopping just short of the 1 s duration, and gathers the
// extremes on the way. The step after it lands on the end, where position and scale must equal the
// base exactly, with no rounding left over. A strength of 0 on z has to keep that axis still all
// the time.
TEST_F(TweenTest, PunchesAndShakesComeBackExactlyToTheBase) {
    Scene scene;
    Transform& t = scene.CreateGameObject().transform();
    t.SetLocalPosition(Vec3{1, 2, 3});
    tweens.PunchScale(t, Vec3{0.5f}, 1, 4, 0.5f).SetEase(Ease::Linear);
    tweens.ShakePosition(t, 1, Vec3{0.2f, 0.2f, 0}, 10, 90).SetEase(Ease::Linear);
    float largest = 0;
    float lowest = 1;
    for (int k = 0; k < 39; ++k) {
        Step(0.025f);
        const Vec3 offset = t.localPosition() - Vec3{1, 2, 3};
        largest = std::max(largest, std::max(std::fabs(offset.x), std::fabs(offset.y)));
        EXPECT_EQ(offset.z, 0.0f);
        lowest = std::min(lowest, t.localScale().x);
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.2f + 1e-6f);
    EXPECT_LT(lowest, 1.0f);                // it swings back past the base...
    EXPECT_GT(lowest, 1.0f - 0.5f * 0.5f);  // ...by at most the elasticity's share
    Step(0.025f);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(t.localScale(), Vec3{1});
}

// With a speed in place of a duration, the time comes from the distance: the length of (3, 4, 0)
// is 5, and 5 / 10 = 0.5 s; for the rotation 90 / 180 = 0.5 s. Duration() is read after the first
// step, once the start value is known.
TEST_F(TweenTest, SpeedBasedRotationsAndVectorsUseTheirDistance) {
    Vec3 p{0, 0, 0};
    Quat q = kIdentity;
    Tween move = tweens.To(&p, Vec3{3, 4, 0}, 10).SetSpeedBased();        // 5 units at 10 per second
    Tween turn = tweens.To(&q, AngleAxis(90, kUp), 180).SetSpeedBased();  // 90 degrees at 180 per second
    Step(0.25f);
    EXPECT_NEAR(move.Duration(), 0.5f, 1e-5f);
    EXPECT_NEAR(turn.Duration(), 0.5f, 1e-4f);
    Step(0.25f);
    EXPECT_EQ(p, (Vec3{3, 4, 0}));
}

}  // namespace
}  // namespace engine::tween::testing
