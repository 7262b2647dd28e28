/*
 * Checks the list helpers (walking, shuffling, random picks) and the FloatRange interval type.
 * Walks are tested by recording what the callback sees while the list grows, shrinks or is cut to
 * a window. Randomness is tested by seeding a source and running a second generator with the same
 * seed beside it, so both the results and the number of draws can be compared. Two sources are in
 * play: shuffles use the one ListUtility owns, picks use the global one, and tests must seed the
 * one they mean.
 */
#include "kit/utils/ListUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/utils/FloatRange.h"

namespace {

using Visits = std::vector<int>;

// Intended use: walk a list that callbacks may grow, as the timer updater does.
TEST(ListUtility, IterateFixesItsEndWhenItStarts) {
    std::vector<int> list = {10, 20, 30};
    Visits visited;
    // push_back can move the storage, so the walk has to reach each element through the list by
    // index; a kept iterator or pointer would dangle. The end stays at the starting size of 3,
    // which makes three visits and six elements afterwards.
    ListUtility::Iterate(list, [&](int item, int index) {
        visited.push_back(index);
        list.push_back(item + 1);  // reallocates on the way
    });
    EXPECT_EQ(visited, (Visits{0, 1, 2})) << "appended elements wait for the next walk";
    EXPECT_EQ(list.size(), 6u);
}

TEST(ListUtility, IterateVisitsFromTheStartUpToTheEndIndex) {
    // Each element equals its own index, so the callback can check that the index it receives
    // belongs to the item, also after a start such as -2 has been moved to 0.
    const std::vector<int> five = {0, 1, 2, 3, 4};
    struct Case {
        int start, end;
        Visits want;
    };
    const Case cases[] = {
        {1, 3, {1, 2}},  // the third argument is an end index, not a count
        {2, 5, {2, 3, 4}}, {3, 3, {}}, {4, 2, {}}, {3, 99, {3, 4}},  // an end past the list stops at its end
        {-2, 2, {0, 1}},  // a start before the list starts at its beginning
        {7, 9, {}},
    };
    for (const Case& c : cases) {
        Visits visited;
        ListUtility::Iterate(five, c.start, c.end, [&](int item, int index) {
            EXPECT_EQ(item, index);
            visited.push_back(index);
        });
        EXPECT_EQ(visited, c.want) << "from " << c.start << " to " << c.end;
    }

    Visits all;
    ListUtility::Iterate(five, [&](int item) { all.push_back(item); });
    EXPECT_EQ(all, five);
    std::vector<int> empty;
    ListUtility::Iterate(empty, 0, 3, [&](int, int) { ADD_FAILURE() << "an empty list calls nothing"; });
}

TEST(ListUtility, IterateStopsWhenTheListShrinks) {
    std::vector<int> list = {1, 2, 3, 4};
    Visits visited;
    // After the first visit 3 elements are left, after the second 2. The next index is 2, which is
    // no longer below the size, so the walk ends although it began with 4 elements.
    ListUtility::Iterate(list, [&](int item, int) {
        visited.push_back(item);
        list.pop_back();
    });
    EXPECT_EQ(visited, (Visits{1, 2})) << "never reads past the end";
}

TEST(ListUtility, AMissingCallbackCallsNothing) {
    std::vector<int> list = {1, 2};
    // Calling an empty std::function throws, and calling a null function pointer is undefined. The
    // walk therefore has to test the callback first, in its one-argument, two-argument and plain
    // pointer forms.
    ListUtility::Iterate(list, std::function<void(int&)>{});
    ListUtility::Iterate(list, std::function<void(int&, int)>{});
    void (*none)(int, int) = nullptr;
    ListUtility::Iterate(list, 0, 2, none);
    SUCCEED();
}

TEST(ListUtility, ShuffleDrawsOneNumberPerElementButTheFirst) {
    for (std::size_t n : {0u, 1u, 2u, 5u, 40u}) {
        std::vector<int> list(n);
        for (std::size_t i = 0; i < n; ++i) list[i] = static_cast<int>(i);
        ListUtility::RandomNumberGenerator().SetSeed(1234);
        ListUtility::Shuffle(list);
        engine::Random reference(1234);
        // Replays the expected draws: for 5 elements the limits are 5, 4, 3 and 2, so four draws.
        // If the next raw number of both generators then agrees, they have advanced equally far.
        // Lists of 0 and 1 elements draw nothing.
        for (int k = static_cast<int>(n); k > 1; --k) reference.Range(0, k);
        EXPECT_EQ(ListUtility::RandomNumberGenerator().NextUInt(), reference.NextUInt())
            << n << " elements take " << (n > 0 ? n - 1 : 0) << " draws";
        // Sorting must give back 0 to n - 1, which shows that no element was lost or doubled.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(sorted[i], static_cast<int>(i)) << "a permutation";
    }
}

TEST(ListUtility, ShuffleIsFisherYatesFromTheEnd) {
    std::array<std::string, 6> list = {"a", "b", "c", "d", "e", "f"};
    std::array<std::string, 6> want = list;
    engine::Random reference(99);
    // The upper limit of Range is exclusive, so for n = 6 the pick lies between 0 and 5 and is
    // swapped into slot 5, then n shrinks. Slot n - 1 may pick itself. Drawing in another order or
    // with another limit changes the result for a given seed.
    for (int n = 6; n > 1; --n) std::swap(want[reference.Range(0, n)], want[n - 1]);
    ListUtility::RandomNumberGenerator().SetSeed(99);
    ListUtility::Shuffle(list);
    EXPECT_EQ(list, want);

    // The same seed gives the same order; another seed (almost surely) another.
    std::array<std::string, 6> again = {"a", "b", "c", "d", "e", "f"};
    ListUtility::RandomNumberGenerator().SetSeed(99);
    ListUtility::Shuffle(again);
    EXPECT_EQ(again, list);
}

TEST(ListUtility, RandomPicksComeFromTheGlobalSource) {
    const std::vector<char> list = {'a', 'b', 'c', 'd'};
    // Both sources get the same seed, but only the global one may advance. After 20 picks the
    // shuffle's source must still give the first number of seed 7.
    engine::Random::Default().SetSeed(7);
    ListUtility::RandomNumberGenerator().SetSeed(7);
    engine::Random reference(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ListUtility::GetRandomValue(list), list[reference.Range(0, 4)]);
    EXPECT_EQ(ListUtility::RandomNumberGenerator().NextUInt(), engine::Random(7).NextUInt())
        << "the shuffle's own source is left alone";

    std::vector<int> one = {5};
    // On a list that is not const the pick is returned by reference, so assigning to it changes
    // the list.
    ListUtility::GetRandomValue(one) = 6;
    EXPECT_EQ(one[0], 6) << "the pick is the element itself";
    const std::vector<int> empty;
    EXPECT_THROW(ListUtility::GetRandomValue(empty), std::out_of_range);
}

TEST(FloatRange, BuildsAClosedInterval) {
    const FloatRange reversed(5, 2);
    EXPECT_EQ(reversed.Min(), 5);
    EXPECT_EQ(reversed.Max(), 5) << "max is raised to min";
    EXPECT_EQ(FloatRange(), FloatRange(0, 0));

    const FloatRange r(2, 4);
    EXPECT_EQ(r.Avg(), 3);
    EXPECT_EQ(r.Lerp(0.5f), 3);
    // The factor is held between 0 and 1, so 1.5 gives the maximum and -1 the minimum instead of
    // values outside the range.
    EXPECT_EQ(r.Lerp(1.5f), 4);
    EXPECT_EQ(r.Lerp(-1), 2);
    EXPECT_EQ(r.InverseLerp(3), 0.5f);
    // Unclamped this would be (10 - 2) / 2 = 4; the result is held between 0 and 1 as well.
    EXPECT_EQ(r.InverseLerp(10), 1);
    EXPECT_EQ(r.InverseLerp(0), 0);
    EXPECT_TRUE(r.IsInRange(4));
    EXPECT_TRUE(r.IsInRange(2));
    EXPECT_FALSE(r.IsInRange(4.001f));
    EXPECT_EQ(r.Clamp(7), 4);
    EXPECT_EQ(r.Clamp(1), 2);
    EXPECT_EQ(r.Clamp(3.5f), 3.5f);

    // An interval of zero width would make InverseLerp divide by zero. It gives 0 instead, whether
    // the value lies below, on or above the point.
    const FloatRange point(3);
    for (float v : {-10.0f, 3.0f, 10.0f}) EXPECT_EQ(point.InverseLerp(v), 0);
}

TEST(FloatRange, RandomValuesStayInTheRange) {
    engine::Random::Default().SetSeed(3);
    const FloatRange r(-1, 2);
    // Both ends count as inside, so a draw of exactly -1 or 2 would pass too.
    for (int i = 0; i < 200; ++i) {
        const float v = r.RandomValueInRange();
        EXPECT_TRUE(r.IsInRange(v)) << v;
    }
    EXPECT_EQ(FloatRange(4).RandomValueInRange(), 4);
}

}  // namespace
