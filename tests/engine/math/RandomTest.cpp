// Random: one seed, one sequence, on every machine; ranges as documented.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference and advances it, so a second call on the same one continues the
// sequence.
std::vector<uint32_t> Draw(Random& random, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.NextUInt());
    return out;
}

TEST(Random, SameSeedSameSequenceEverywhere) {
    Random a(42), b(42), c(43);
    EXPECT_EQ(Draw(a, 1000), Draw(b, 1000));
    EXPECT_NE(Draw(a, 10), Draw(c, 10));

    // Pinned output: a change here breaks every recorded --seed run.
    Random pinned(42);
    EXPECT_EQ(Draw(pinned, 4), (std::vector<uint32_t>{1302218142u, 546223573u, 1626099707u, 1748651197u}));
}

TEST(Random, SetSeedRestartsAndFixesTheDefaultAndItsForks) {
    Random& global = Random::Default();
    // The default generator is shared, so it is seeded before use and earlier draws do not matter.
    global.SetSeed(9);
    EXPECT_EQ(global.Seed(), 9u);
    Random fresh(9);
    EXPECT_EQ(Draw(global, 20), Draw(fresh, 20));

    global.SetSeed(9);
    Random forkA = global.Fork();
    // Seeding again puts the parent back in the same state, so both forks start from equal ground.
    global.SetSeed(9);
    Random forkB = global.Fork();
    EXPECT_EQ(Draw(forkA, 20), Draw(forkB, 20));
    Random plain(9);
    EXPECT_NE(Draw(forkA, 20), Draw(plain, 20)) << "a fork is its own stream";
}

TEST(Random, IntegerRangeExcludesMax) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    // A thousand draws over three values must hit them all, including the lower bound.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
    // The width of this range is 2^32 - 1, which overflows a signed int if computed as max - min.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);

    // Roughly uniform: each of 6 faces within 10 % of its share.
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[random.Range(0, 6)];
    // Chance alone spreads each count by about 91, so a margin of 1000 fails only on real bias.
    for (int count : counts) EXPECT_NEAR(count, 10000, 1000);
}

TEST(Random, FloatsAndGeometryStayInTheirSets) {
    Random random(2);
    // Each starts at the far end of [0, 1], so the first draw replaces them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        const float u = random.Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
        // A rotation is a quaternion, and it must have unit length to turn vectors without scaling
        // them.
        ASSERT_NEAR(glm::length(random.Rotation()), 1.0f, 1e-5f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    const float reversed = random.Range(4.0f, 2.0f);
    // Reversed float bounds still give a value between the two, unlike the integer form.
    EXPECT_TRUE(reversed >= 2.0f && reversed <= 4.0f);

    // Points fill the disc evenly: about a quarter fall within radius 0.5.
    int inner = 0;
    for (int i = 0; i < 20000; ++i) inner += glm::length(random.InsideUnitCircle()) < 0.5f;
    // Half the radius holds a quarter of the area: 20000 / 4 = 5000. Drawing the radius uniformly
    // would crowd the centre and give about 10000.
    EXPECT_NEAR(inner, 5000, 400);
}

}  // namespace
}  // namespace engine
