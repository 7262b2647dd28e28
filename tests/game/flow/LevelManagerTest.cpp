/*
 * Checks that the level manager takes its starting index from the settings store. Each case clears
 * the store, writes a value if it has one, and only then builds a manager, which reads through the
 * in-memory store that the fixture puts in place.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"

namespace game::testing {
namespace {

class LevelManagerTest : public FlowTest {
protected:
    LevelManager& Managers() {
        engine::GameObject& o = scene.CreateGameObject("levels");
        o.AddComponent<LevelLoader>();
        o.AddComponent<LevelDataProvider>();
        o.AddComponent<LevelCompleteDetector>();
        // Added last, because the three components it looks for must already be on the object.
        return o.AddComponent<LevelManager>();  // finds the three beside it
    }
};

TEST_F(LevelManagerTest, StartsAtTheStoredIndex) {
    struct Case {
        const char* what;
        int stored;  // -1000: nothing stored
        // A negative stored value falls back to 0. A stored 7 is kept as index 7, which the player
        // sees as level 8.
        int index;
    } cases[] = {
        {"first run", -1000, 0},
        {"after winning the seventh", 7, 7},
        {"a damaged store", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        if (c.stored != -1000) store.SetInt(LevelManager::CurrentLevelKey, c.stored);
        LevelManager& manager = Managers();
        EXPECT_EQ(manager.CurrentLevelIndex(), c.index);
        EXPECT_EQ(manager.GetCurrentLevel(), c.index + 1) << "the number shown to the player";
        // Removed at once so that the next case does not share the scene with this one's
        // components.
        scene.DestroyImmediate(manager.gameObject());
    }
}

}  // namespace
}  // namespace game::testing
