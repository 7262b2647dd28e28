/*
 * Exercises the small helpers for object trees, components, vectors and colours. The fixture
 * builds a fresh five-object tree for each of its tests, with one branch switched off, so lookups
 * by tag can be checked with and without inactive objects, and edits do not carry over. The root
 * is lifted off the origin to make world and local positions differ. The vector and colour checks
 * need no scene: they compare returned copies with the expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "kit/utils/ColorExtensions.h"
#include "kit/utils/MaterialExtension.h"
#include "kit/utils/SceneObjectExtension.h"
#include "kit/utils/TransformExtension.h"
#include "kit/utils/VectorExtensions.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

class TransformExtensionTest : public ::testing::Test {
protected:
    TransformExtensionTest() {
        engine::Time::Reset();
        root.SetTag("Enemy");
        a.SetTag("Enemy");
        a1.SetTag("Enemy");
        b1.SetTag("Enemy");
        // Only a is switched off. a1 keeps its own active flag, so leaving it out of a search has
        // to come from its parent's state.
        a.SetActive(false);
        root.transform().SetPosition({0, 1, 0});
    }

    // Turns the result into names in the same order, so that a failed comparison prints something
    // readable instead of addresses.
    static std::vector<std::string> Names(const std::vector<Transform*>& ts) {
        std::vector<std::string> names;
        for (const Transform* t : ts) names.push_back(t->name());
        return names;
    }

    // Members are initialized in the order they are declared, so the scene must come before the
    // objects it creates, and each parent before its children. The constructor's body then works
    // on the finished tree.
    engine::Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    GameObject& a = scene.CreateGameObject("a", &root.transform());
    GameObject& a1 = scene.CreateGameObject("a1", &a.transform());
    GameObject& b = scene.CreateGameObject("b", &root.transform());
    GameObject& b1 = scene.CreateGameObject("b1", &b.transform());
};

TEST_F(TransformExtensionTest, FindsTaggedObjectsDepthFirstFromItself) {
    using Names_ = std::vector<std::string>;
    // The search takes the starting object first and finishes one branch before the next. b has no
    // tag and is not listed, but the search still goes through it to reach b1. Inactive objects
    // are included unless the last argument is false.
    EXPECT_EQ(Names(TransformExtension::GetChildrenByTag(root.transform(), "Enemy")),
              (Names_{"root", "a", "a1", "b1"}));
    EXPECT_EQ(Names(TransformExtension::GetChildrenByTag(root.transform(), "Enemy", false)),
              (Names_{"root", "b1"}))
        << "an inactive object and all under it are left out";
    EXPECT_TRUE(TransformExtension::GetChildrenByTag(b.transform(), "Player").empty());

    // The overload for game objects returns game objects and not transforms. b itself is untagged,
    // which leaves b1 alone.
    const std::vector<GameObject*> objects = TransformExtension::GetChildrenByTag(b, "Enemy");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], &b1);
    // Only direct children are returned, and the inactive a is among them.
    EXPECT_EQ(Names(TransformExtension::GetChildren(root.transform())), (Names_{"a", "b"}));
}

TEST_F(TransformExtensionTest, PlacementDistanceAndActivation) {
    b.transform().SetLocalPosition({3, 0, 4});
    TransformExtension::SetLocalY(b.transform(), 2);
    EXPECT_EQ(b.transform().localPosition(), Vec3(3, 2, 4));
    // The root stands at y = 1, so a world y of 5 is stored as a local y of 4, while x and z stay
    // as they were.
    TransformExtension::SetY(b.transform(), 5);
    EXPECT_EQ(b.transform().position(), Vec3(3, 5, 4)) << "world y under a parent at y 1";
    EXPECT_EQ(b.transform().localPosition(), Vec3(3, 4, 4));

    // From the root at (0, 1, 0) to b at (3, 5, 4) the differences are 3, 4 and 4, which gives the
    // root of 41, about 6.4.
    EXPECT_FLOAT_EQ(TransformExtension::Distance(root, b), std::sqrt(9.0f + 16 + 16));
    EXPECT_FLOAT_EQ(TransformExtension::Distance(b.transform(), Vec3(3, 5, 0)), 4);

    TransformExtension::SetActive(b.transform(), false);
    // Only b was switched off; its child reports inactive because the state is taken down the
    // hierarchy.
    EXPECT_FALSE(b1.activeInHierarchy());
}

class Marker : public engine::Behaviour {
    JELLY_COMPONENT(Marker)
};

TEST_F(TransformExtensionTest, AddComponentIfNeededAddsOnce) {
    Marker& first = SceneObjectExtension::AddComponentIfNeeded<Marker>(b);
    Marker& again = SceneObjectExtension::AddComponentIfNeeded<Marker>(b);
    // The addresses are compared, since a second component of the same type would look just the
    // same.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(b.components().size(), 2u) << "the transform and one marker";
}

TEST(VectorExtensions, EditsFollowTheOrderOfTheName) {
    const Vec3 v{1, 2, 3};
    // The first form stays a Vec3 with y set to 0, while the Vector2 form drops y and moves z into
    // the second slot.
    EXPECT_EQ(VectorExtensions::xz(v), Vec3(1, 0, 3));
    EXPECT_EQ(VectorExtensions::xzVector2(v), Vec2(1, 3));
    EXPECT_EQ(VectorExtensions::xyVector2(v), Vec2(1, 2));
    EXPECT_EQ(VectorExtensions::ComponentMult(v, {2, 3, 4}), Vec3(2, 6, 12));
    EXPECT_EQ(VectorExtensions::GetChangedXZ(v, 7, 9), Vec3(7, 2, 9));
    EXPECT_EQ(VectorExtensions::GetChangedYZ(v, 7, 9), Vec3(1, 7, 9));
    EXPECT_EQ(VectorExtensions::GetAddedXZ(v, 10, 20), Vec3(11, 2, 23));
    EXPECT_EQ(VectorExtensions::GetAddedY(Vec2(1, 2), 5), Vec2(1, 7));
    EXPECT_EQ(v, Vec3(1, 2, 3)) << "the argument is left unchanged";

    const engine::Color c{0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(ColorExtensions::GetChangedAlpha(c, 0.5f), engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    // Given a colour, SetAlpha returns a changed copy; given a material, it edits the material in
    // place.
    EXPECT_EQ(MaterialExtension::SetAlpha(c, 0), engine::Color(0.1f, 0.2f, 0.3f, 0));
}

}  // namespace
