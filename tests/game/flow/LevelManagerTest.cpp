/*
 * Checks which level index play begins at and what happens when that level cannot start. Both
 * tests put the manager on one object with its loader, data provider and detector; the second also
 * fills the level list and wires up a container and a rotation handler. The saved index goes
 * through the fixture's in-memory store, which a test seeds beforehand and can read back
 * afterwards.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"

#include "FlowFixture.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelLoader.h"
#include "kit/input/MouseInputController.h"
#include "game/jelly/RotationHandler.h"

namespace game::testing {
namespace {

class LevelManagerTest : public FlowTest {
protected:
    // Seed the store before calling this: the starting index is already settled when the manager
    // has been added, with no frame stepped.
    LevelManager& Managers() {
        engine::GameObject& o = scene.CreateGameObject("levels");
        o.AddComponent<LevelLoader>();
        o.AddComponent<LevelDataProvider>();
        o.AddComponent<LevelCompleteDetector>();
        return o.AddComponent<LevelManager>();  // finds the three beside it
    }
};

TEST_F(LevelManagerTest, StartsAtTheStoredIndex) {
    struct Case {
        const char* what;
        int stored;  // -1000: nothing stored
        int index;
    } cases[] = {
        {"first run", -1000, 0},
        {"after winning the seventh", 7, 7},
        {"a damaged store", -5, 0},
        {"the lowest int", INT_MIN, 0},
        {"the highest int: play goes on at the bound, and the number shown stays positive", INT_MAX,
         LevelManager::kMaxLevelIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so "nothing stored" holds wherever that case stands in the list.
        store.DeleteAll();
        if (c.stored != -1000) store.SetInt(LevelManager::CurrentLevelKey, c.stored);
        LevelManager& manager = Managers();
        EXPECT_EQ(manager.CurrentLevelIndex(), c.index);
        // A stored 7 gives index 7 and shows 8. With INT_MAX as the index, the + 1 would overflow,
        // hence the lower bound.
        EXPECT_EQ(manager.GetCurrentLevel(), c.index + 1) << "the number shown to the player";
        // Removed at once, so that the next case does not build its manager beside this one.
        scene.DestroyImmediate(manager.gameObject());
    }
}

// A template that cannot start (a bad file met when first loaded, or one made in code without a
// board) must not leave the store pointing at it, or every launch would stop at the same place.
TEST_F(LevelManagerTest, ALevelThatCannotStartSendsPlayBackToTheFirstAndStoresThat) {
    library.SetDormant(true);
    scene.MakeActive();
    engine::GameObject& good = library.CreateGameObject("good level");
    engine::GameObject& board = library.CreateGameObject("board", &good.transform());
    good.AddComponent<LevelEnvironent>().rotationTarget = &board.AddComponent<engine::Rigidbody2D>();
    engine::GameObject& broken = library.CreateGameObject("level without its environment");

    store.SetInt(LevelManager::CurrentLevelKey, 1);
    engine::GameObject& container = scene.CreateGameObject("container");
    engine::GameObject& input = scene.CreateGameObject("input");
    auto& rotation = input.AddComponent<RotationHandler>();
    rotation.SetMouseInputController(&input.AddComponent<MouseInputController>());
    LevelManager& manager = Managers();
    manager.SetRotationHandler(&rotation);
    manager.GetComponent<LevelLoader>()->SetLevelContainer(&container.transform());
    auto& levels = manager.GetComponent<LevelDataProvider>()->levelData();
    levels.Add({&good.transform()});
    // Second in the list, so it has the index 1 stored above and the log line calls it level 2.
    levels.Add({&broken.transform()});

    engine::log::Capture capture;
    manager.LoadCurrentLevel();
    EXPECT_TRUE(capture.Contains("level 2 cannot start"));
    EXPECT_EQ(manager.CurrentLevelIndex(), 0);
    EXPECT_EQ(store.GetInt(LevelManager::CurrentLevelKey), 0);
    // Counted without stepping a frame: nothing of the broken level may linger in the container
    // beside the good one.
    ASSERT_EQ(container.transform().childCount(), 1);
    EXPECT_EQ(container.transform().GetChild(0)->gameObject().name(), "good level");
}

}  // namespace
}  // namespace game::testing
