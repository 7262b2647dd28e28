/*
 * Checks which level entry a provider hands out for a requested index. Indexes inside the list
 * give that entry, while those past its end give a random one that differs from the last random
 * pick. A fixed index, when set, replaces every request and follows the same rule. Templates live
 * in the dormant library scene and carry their index in their name, which is how the tests
 * recognise what they were given.
 */
#include "game/flow/LevelDataProvider.h"

#include <gtest/gtest.h>

#include <set>

#include "FlowFixture.h"

namespace game::testing {
namespace {

class LevelDataProviderTest : public FlowTest {
protected:
    LevelDataProviderTest() {
        library.SetDormant(true);
        scene.MakeActive();
    }
    // A provider with `count` entries, each a template root named "L<i>".
    LevelDataProvider& Provider(int count) {
        auto& p = scene.CreateGameObject("levels").AddComponent<LevelDataProvider>();
        for (int i = 0; i < count; ++i)
            p.levelData().Add({&library.CreateGameObject("L" + std::to_string(i)).transform()});
        return p;
    }
    // Drops the leading "L", so "L3" gives 3; it works only for templates made by Provider.
    static int IndexOf(const LevelData& d) { return std::stoi(d.levelTemplate->gameObject().name().substr(1)); }
};

TEST_F(LevelDataProviderTest, AuthoredLevelsComeInOrder) {
    LevelDataProvider& p = Provider(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IndexOf(p.GetLevelData(i)), i);
}

TEST_F(LevelDataProviderTest, PastTheEndDrawsNeverRepeatTheLastRandomOne) {
    LevelDataProvider& p = Provider(5);
    int previous = 0;  // the remembered pick starts at 0 in every run
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        // Cycles through 5, 6 and 7, all past the end of the five entries.
        int i = IndexOf(p.GetLevelData(5 + draw % 3));  // also replays of the same index
        EXPECT_NE(i, previous) << "draw " << draw;
        seen.insert(i);
        previous = i;
    }
    EXPECT_EQ(seen.size(), 5u) << "every entry can come up";
}

// With two entries and 0 excluded as the remembered pick, only entry 1 is left, so the answer must
// be the same for every seed.
TEST_F(LevelDataProviderTest, TheFirstRandomPickOfARunIsNeverEntryZero) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Default().SetSeed(seed);
        LevelDataProvider& p = Provider(2);
        EXPECT_EQ(IndexOf(p.GetLevelData(7)), 1) << "seed " << seed;
        // Each seed gets a new provider, since the remembered pick belongs to a run.
        scene.DestroyImmediate(p.gameObject());
    }
}

// Requests 1 to 4 are past the end, yet with one entry the rule against repeats has to give way.
TEST_F(LevelDataProviderTest, ASingleEntryIsAlwaysThatEntry) {
    LevelDataProvider& p = Provider(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IndexOf(p.GetLevelData(i)), 0);
}

TEST_F(LevelDataProviderTest, AFixedIndexOverridesEveryRequest) {
    LevelDataProvider& p = Provider(5);
    p.SetFixedLevelIndex(2);
    EXPECT_EQ(IndexOf(p.GetLevelData(0)), 2);
    EXPECT_EQ(IndexOf(p.GetLevelData(9)), 2);
    p.SetFixedLevelIndex(7);  // past the end: random, as for any index past it
    // Starting from 0 relies on the two fixed requests above not having changed the remembered
    // pick.
    int previous = 0;
    for (int draw = 0; draw < 20; ++draw) {
        int i = IndexOf(p.GetLevelData(0));
        EXPECT_NE(i, previous);
        previous = i;
    }
}

}  // namespace
}  // namespace game::testing
