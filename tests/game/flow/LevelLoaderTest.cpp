/*
 * Loads one template from the dormant library scene twice and follows the copies under the
 * container. The first copy is unloaded before the second is loaded, so the two overlap until the
 * frame ends.
 */
#include "game/flow/LevelLoader.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"

namespace game::testing {
namespace {

TEST_F(FlowTest, ALoadedLevelSitsAtTheContainerAndTheOldOneGoesAtTheEndOfTheFrame) {
    library.SetDormant(true);
    scene.MakeActive();
    engine::GameObject& level = library.CreateGameObject("level");
    // An offset template gives the zero local position checked below its meaning: the loader has
    // to place the copy, not keep the template's offset.
    level.transform().SetLocalPosition({3, 4, 5});
    library.CreateGameObject("board", &level.transform());

    engine::GameObject& container = scene.CreateGameObject("container");
    container.transform().SetPosition({1, 0, 0});
    auto& loader = scene.CreateGameObject("loader").AddComponent<LevelLoader>();
    loader.SetLevelContainer(&container.transform());

    engine::Transform* first = loader.LoadLevel(&level.transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &container.transform());
    EXPECT_EQ(first->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_NE(first->Find("board"), nullptr);

    // The Ref turns false once its object is destroyed; the raw pointer could not be asked after
    // the step.
    engine::Ref<engine::Transform> old(first);
    loader.UnloadCurrentLevel();
    engine::Transform* second = loader.LoadLevel(&level.transform());
    EXPECT_EQ(container.transform().childCount(), 2) << "both present for the rest of the frame";
    EXPECT_TRUE(second->gameObject().activeInHierarchy());
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(container.transform().childCount(), 1);
    EXPECT_EQ(container.transform().GetChild(0), second);

    EXPECT_EQ(loader.LoadLevel(nullptr), nullptr);
}

}  // namespace
}  // namespace game::testing
