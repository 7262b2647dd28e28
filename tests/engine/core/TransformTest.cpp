/*
 * Places game objects in a scene and checks the world and local values their transforms report.
 * The first test pins how a child's placement is built from its parent's, the second what a change
 * of parent keeps, the third how turns move facing and position. Vectors are compared component by
 * component with a tolerance, since rotations leave rounding error.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/math/Rotation.h"

namespace engine::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneTest, ChildPlacementComposesWithItsParent) {
    Transform& parent = scene.CreateGameObject("p").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(AngleAxis(90, kUp));  // forward turns toward right
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.CreateGameObject("c", &parent).transform();
    child.SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then translation: local (0, 0, 1) becomes (0, 0, 2), turns to (2, 0,
    // 0) and lands at x = 10 + 2.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), kRight);
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    ExpectNear(parent.TransformDirection(kForward), kRight);
    // A vector takes the parent's scale of 2; the direction above is rotated only and keeps length
    // 1.
    ExpectNear(parent.TransformVector(kForward), {2, 0, 0});
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    Transform& parent = scene.CreateGameObject("p").transform();
    parent.SetPosition({5, 0, 0});
    Transform& a = scene.CreateGameObject("a").transform();
    a.SetPosition({1, 1, 1});
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 1, 1});
    // Keeping the world placement rewrites the local one: 1 - 5 = -4.
    ExpectNear(a.localPosition(), {-4, 1, 1});

    Transform& b = scene.CreateGameObject("b").transform();
    b.SetPosition({1, 1, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 1, 1});
    ExpectNear(b.position(), {6, 1, 1});
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.GetChild(1), &b);

    b.SetParent(nullptr);
    EXPECT_EQ(parent.childCount(), 1);
    // A null parent makes b a root again, placed last among the roots.
    EXPECT_EQ(scene.roots().back(), &b.gameObject());
}

TEST_F(SceneTest, RotateAndLookAtFollowTheConventions) {
    Transform& t = scene.CreateGameObject("t").transform();
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), kRight);
    t.LookAt(Vec3{0, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    ExpectNear(t.up(), kUp);
    t.SetPosition({0, 0, 0});
    t.SetRotation(kIdentity);
    // Half a turn about the vertical line through x = 1 carries the origin to x = 2.
    t.RotateAround({1, 0, 0}, kUp, 180);
    ExpectNear(t.position(), {2, 0, 0});
}

}  // namespace
}  // namespace engine::testing
