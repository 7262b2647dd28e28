// The world placement a transform keeps between changes must always read as if it were made from
// the parent chain on the spot. Each case reads first (so there is something kept to go stale),
// changes something, and compares every transform of the tree with the chain walked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "SceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace engine::testing {
namespace {

Mat4 ChainMatrix(const Transform& t) {
    Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                 glm::scale(Mat4(1.0f), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}

Quat ChainRotation(const Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

void ExpectFresh(const Transform& t, const std::string& when) {
    SCOPED_TRACE(when + ", " + t.gameObject().name());
    const Mat4 m = ChainMatrix(t);
    const Vec3 p(m[3]);
    const Vec3 got = t.position();
    EXPECT_NEAR(got.x, p.x, 1e-4f);
    EXPECT_NEAR(got.y, p.y, 1e-4f);
    EXPECT_NEAR(got.z, p.z, 1e-4f);
    const Mat4 cached = t.localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], m[c][r], 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), ChainRotation(t))), 1.0f, 1e-5f);
    // The inverse is kept apart from the matrix: it must go stale with it.
    const Vec3 back = t.InverseTransformPoint({1, 2, 3});
    const Vec3 expected(glm::inverse(m) * Vec4(1, 2, 3, 1));
    EXPECT_NEAR(glm::distance(back, expected), 0.0f, 1e-3f);
}

void ReadAll(const Transform& t) {
    (void)t.position();
    (void)t.worldToLocalMatrix();
    for (const Transform* c : t.children()) ReadAll(*c);
}

void ExpectTreeFresh(const Transform& t, const std::string& when) {
    ExpectFresh(t, when);
    for (const Transform* c : t.children()) ExpectTreeFresh(*c, when);
}

class TransformCacheTest : public SceneTest {
protected:
    // root -> mid -> leaf, and a second child of root; every one placed off the identity.
    TransformCacheTest() {
        root = &scene.CreateGameObject("root").transform();
        mid = &scene.CreateGameObject("mid", root).transform();
        leaf = &scene.CreateGameObject("leaf", mid).transform();
        side = &scene.CreateGameObject("side", root).transform();
        other = &scene.CreateGameObject("other").transform();
        root->SetLocalPosition({3, -1, 2});
        root->SetLocalRotation(AngleAxis(30, kUp));
        root->SetLocalScale({2, 2, 2});
        mid->SetLocalPosition({0, 1, 1});
        mid->SetLocalRotation(AngleAxis(45, kForward));
        leaf->SetLocalPosition({1, 0, 0});
        side->SetLocalPosition({-1, 0, 0});
        other->SetLocalPosition({0, 5, 0});
        other->SetLocalRotation(AngleAxis(-60, kRight));
    }
    void ExpectAllFresh(const std::string& when) {
        ExpectTreeFresh(*root, when);
        ExpectTreeFresh(*other, when);
    }

    Transform *root, *mid, *leaf, *side, *other;
};

TEST_F(TransformCacheTest, EveryChangeOfPlacementReachesTheWholeSubtree) {
    const std::vector<std::pair<std::string, std::function<void(Transform&)>>> changes = {
        {"SetLocalPosition",
         [](Transform& t) {
             t.SetLocalPosition({1, 2, 3});
         }},
        {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(AngleAxis(20, kRight)); }},
        {"SetLocalScale",
         [](Transform& t) {
             t.SetLocalScale({1, 3, 0.5f});
         }},
        {"SetLocalEulerAngles",
         [](Transform& t) {
             t.SetLocalEulerAngles({10, 20, 30});
         }},
        {"SetPosition",
         [](Transform& t) {
             t.SetPosition({-4, 0, 7});
         }},
        {"SetRotation", [](Transform& t) { t.SetRotation(AngleAxis(70, kUp)); }},
        {"SetPositionAndRotation",
         [](Transform& t) {
             t.SetPositionAndRotation({1, 1, 1}, AngleAxis(5, kUp));
         }},
        {"Translate",
         [](Transform& t) {
             t.Translate({0, 0, 2});
         }},
        {"Rotate world",
         [](Transform& t) {
             t.Rotate({0, 15, 0}, Space::World);
         }},
        {"Rotate about an axis", [](Transform& t) { t.Rotate(kForward, 33); }},
        {"RotateAround",
         [](Transform& t) {
             t.RotateAround({1, 0, 0}, kUp, 90);
         }},
        {"LookAt",
         [](Transform& t) {
             t.LookAt(Vec3{9, 9, 9});
         }},
        {"SetForward",
         [](Transform& t) {
             t.SetForward({1, 0, 1});
         }},
    };
    for (const auto& [name, change] : changes)
        for (Transform* target : {root, mid, leaf}) {
            ReadAll(*root);
            change(*target);
            ExpectAllFresh(name + " on " + target->gameObject().name());
        }
}

TEST_F(TransformCacheTest, ReparentingMovesOrKeepsTheWorldPlacementOfTheSubtree) {
    ReadAll(*root);
    ReadAll(*other);
    const Vec3 leafBefore = leaf->position();
    mid->SetParent(other, true);
    ExpectAllFresh("kept under other");
    EXPECT_NEAR(glm::distance(leaf->position(), leafBefore), 0.0f, 1e-4f);

    ReadAll(*other);
    const Vec3 midLocal = mid->localPosition();
    mid->SetParent(root, false);
    ExpectAllFresh("local values under root");
    EXPECT_EQ(mid->localPosition(), midLocal);

    ReadAll(*root);
    mid->SetParent(nullptr, false);
    ExpectTreeFresh(*mid, "to the top, local values");
    ExpectAllFresh("to the top");
}

TEST_F(TransformCacheTest, ChildChangedAfterItsParentAndParentAgain) {
    // Marking stops at a child that is already marked; the child's own change in between must
    // still be seen, and so must the parent's second change.
    ReadAll(*root);
    root->SetLocalPosition({0, 0, 9});
    leaf->SetLocalPosition({0, 2, 0});
    ExpectAllFresh("parent then child, unread between");
    mid->SetLocalRotation(AngleAxis(10, kUp));
    root->SetLocalRotation(AngleAxis(80, kUp));
    ExpectAllFresh("child then parent");
    (void)leaf->position();  // the leaf is clean, mid and root are clean through it
    root->SetLocalScale({1, 1, 1});
    side->SetLocalPosition({5, 5, 5});
    ExpectAllFresh("parent after a read of the leaf only");
}

TEST_F(TransformCacheTest, DeepChainsStayFreshUnderRandomChanges) {
    // A chain 40 deep with a branch off every fifth link, changed at random places in random
    // orders of reads and writes.
    std::vector<Transform*> all{root};
    Transform* tip = root;
    for (int i = 0; i < 40; ++i) {
        tip = &scene.CreateGameObject("link" + std::to_string(i), tip).transform();
        tip->SetLocalPosition({0.1f, 0.2f, 0.0f});
        tip->SetLocalRotation(AngleAxis(3, kForward));
        all.push_back(tip);
        if (i % 5 == 0) all.push_back(&scene.CreateGameObject("branch", tip).transform());
    }
    std::mt19937 rng(7);
    auto pick = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)]; };
    for (int round = 0; round < 200; ++round) {
        Transform* t = pick();
        switch (round % 4) {
            case 0:
                t->SetLocalPosition(t->localPosition() + Vec3(0.01f, 0, 0));
                break;
            case 1:
                t->Rotate(kUp, 7);
                break;
            case 2:
                (void)pick()->position();
                break;
            case 3:
                t->SetLocalScale(Vec3(1.0f + 0.001f * static_cast<float>(round % 7)));
                break;
        }
        if (round % 10 == 9) ExpectFresh(*pick(), "round " + std::to_string(round));
    }
    ExpectTreeFresh(*root, "the end");
}

}  // namespace
}  // namespace engine::testing
