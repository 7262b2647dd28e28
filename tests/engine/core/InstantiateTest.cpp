/*
 * Copies object trees with Scene::Instantiate and checks the result against the template. The
 * templates mostly sit in a second, dormant scene, so nothing in them wakes and whatever the log
 * shows comes from the copy. References between objects are the delicate part: those within the
 * tree must point into the copy, the others must stay as they were.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

TEST_F(SceneTest, InstantiateCopiesATreeAndRemapsReferencesInsideIt) {
    Scene library;  // templates live in a scene of their own that never runs
    library.SetDormant(true);
    scene.MakeActive();
    GameObject& outside = scene.CreateGameObject("outside");

    GameObject& root = library.CreateGameObject("root");
    root.SetTag("Board");
    root.SetLayer(3);
    GameObject& child = library.CreateGameObject("child", &root.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    Recorder& rootRec = root.AddComponent<Recorder>();
    rootRec.other = &child;  // inside the tree: remapped
    Recorder& childRec = child.AddComponent<Recorder>();
    // This target lives in the receiving scene and not in the library, so the reference crosses
    // scenes.
    childRec.other = &outside;  // outside the tree: kept

    GameObject& copy = scene.Instantiate(root);
    Transform* copiedChild = copy.transform().Find("child");
    // Find gives null when no child has the name, and the checks below dereference the result.
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(&copy, &root);
    EXPECT_EQ(copy.tag(), "Board");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copiedChild->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(copy.GetComponent<Recorder>()->other.Get(), &copiedChild->gameObject());
    EXPECT_EQ(copiedChild->gameObject().GetComponent<Recorder>()->other.Get(), &outside);
    EXPECT_EQ(rootRec.other.Get(), &child) << "the template is untouched";
    EXPECT_EQ(&copy.scene(), &scene);
}

TEST_F(SceneTest, InstantiateWakesTheCopyAfterTheWholeTreeIsBuilt) {
    Scene library;
    library.SetDormant(true);
    scene.MakeActive();
    GameObject& root = library.CreateGameObject("root");
    GameObject& child = library.CreateGameObject("child", &root.transform());
    root.AddComponent<Recorder>(&log, "root");
    child.AddComponent<Recorder>(&log, "child");
    child.SetActive(false);
    EXPECT_TRUE(log.empty()) << "dormant templates never wake";

    GameObject& parent = scene.CreateGameObject("parent");
    // The parent is active, so the copied root wakes inside this call. No frame follows, which is
    // why the log holds no Start.
    scene.Instantiate(root, &parent.transform());
    // The copies were made with the template's recorders, so they write to the same log.
    EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable"})) << "inactive child stays asleep";
}

TEST_F(SceneTest, InstantiatingAComponentReturnsItsCopy) {
    // The template here is a live object in the running scene: a dormant library is not required.
    // Passing a component copies its whole object, and the copy keeps the name.
    GameObject& o = scene.CreateGameObject("o");
    Recorder& r = o.AddComponent<Recorder>();
    Recorder& copy = scene.Instantiate(r);
    EXPECT_NE(&copy, &r);
    EXPECT_EQ(copy.name(), "o");
}

}  // namespace
}  // namespace engine::testing
