// The closed board at its worst: a steady turn at 720 deg/s from standing, and turns of
// +-720 deg/s reversing every 0.5 s, for 5, 20 and 40 jellies (and a bomb among 20). Every
// frame must stay sound: no point past the board's inner faces, rings with positive area, no
// non-finite value, crossed rings rare and repaired quickly, and no jelly deflated.
//
// The regular suite runs shortened cases; the long suite (SOFTBODY_FULL_LENGTH) the full 10,000
// steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/engine/physics2d/softbody/ClosedBoard.h"

namespace engine::soft {
namespace {

using bench::ClosedBoard;
using bench::Drive;

// The two lengths are told apart by name, so that CTest keeps them apart.
#if defined(SOFTBODY_FULL_LENGTH)
#define SOUNDNESS_SUITE ClosedBoardFullLength
#else
#define SOUNDNESS_SUITE ClosedBoard
#endif

#if defined(SOFTBODY_FULL_LENGTH)
constexpr int kSteps = 10000;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kSteps = 250;
#else
constexpr int kSteps = 1200;
#endif
constexpr int kSettleSteps = 50;  // 1 s at rest before the board starts turning
constexpr int kFirstSecond = 50;

// Our own crossing test, independent of the solver's.
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const float d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return d1 * d2 < 0.0f && d3 * d4 < 0.0f;
}

bool SelfCrossing(std::span<const Vec2> ring) {
    const int n = int(ring.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (Crosses(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return true;
        }
    }
    return false;
}

float ShoelaceArea(std::span<const Vec2> ring) {
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(0.5 * twice);
}

struct Case {
    const char* name;
    int jellies;
    Drive drive;
    bool bomb = false;
    ClosedBoard::Walls walls = ClosedBoard::Walls::Boxes;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Soundness : public ::testing::TestWithParam<Case> {};

TEST_P(Soundness, StaysSoundOnTheTurningBoard) {
    const Case& c = GetParam();
    ClosedBoard board(c.jellies, 16, c.bomb, c.walls);
    SoftWorld& soft = board.soft;
    for (int i = 0; i < kSettleSteps; ++i) board.Step(Drive::Still);

    float maxEscape = 0.0f;
    float worstLoss = 0.0f;  // after the first second
    float minAreaFraction = 1.0f;
    long crossingFrames = 0;
    int longestRun = 0;
    float bombDepth = 0.0f;  // deepest point inside the bomb
    bool finite = true;
    std::vector<int> run(c.jellies, 0);
    for (int step = 0; step < kSteps; ++step) {
        board.Step(c.drive);
        for (int j = 0; j < c.jellies; ++j) {
            const BlobId id = board.blobs[j];
            const std::span<const Vec2> ring = soft.Outline(id);
            for (Vec2 p : ring) {
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                maxEscape = std::max(maxEscape, board.Escape(p));
                if (board.bomb != nullptr) {
                    const b2Vec2 bc = board.bomb->GetPosition();
                    const float d = std::hypot(p.x - bc.x, p.y - bc.y);
                    bombDepth = std::max(bombDepth, 0.45f - d);
                }
            }
            const float fraction = ShoelaceArea(ring) / soft.RestArea(id);
            minAreaFraction = std::min(minAreaFraction, fraction);
            if (step >= kFirstSecond) worstLoss = std::max(worstLoss, 1.0f - fraction);
            if (SelfCrossing(ring)) {
                ++crossingFrames;
                longestRun = std::max(longestRun, ++run[j]);
            } else {
                run[j] = 0;
            }
        }
        if (board.bomb != nullptr) {
            const b2Vec2 bc = board.bomb->GetPosition();
            maxEscape = std::max(maxEscape, board.Escape({bc.x, bc.y}));
        }
    }
    const long blobFrames = long(kSteps) * c.jellies;
    std::printf(
        "[ figures  ] %s, %d steps: escape %.4f, crossing frames %ld of %ld (longest %d), "
        "worst loss after 1 s %.1f %%, least area %.1f %%, bomb depth %.4f\n",
        c.name, kSteps, maxEscape, crossingFrames, blobFrames, longestRun, 100.0f * worstLoss,
        100.0f * minAreaFraction, bombDepth);

    EXPECT_TRUE(finite);
    EXPECT_LE(maxEscape, 0.05f);
    EXPECT_GT(minAreaFraction, 0.0f);
    EXPECT_LE(longestRun, 5) << "a crossed ring stays crossed longer than 5 frames";
    EXPECT_LT(double(crossingFrames), 0.001 * double(blobFrames));
    EXPECT_LE(worstLoss, 0.25f);
    EXPECT_LE(bombDepth, 0.05f) << "a jelly point ended a step inside the bomb";
}

INSTANTIATE_TEST_SUITE_P(
    SOUNDNESS_SUITE, Soundness,
    ::testing::Values(Case{"Spin5", 5, Drive::Spin, false}, Case{"Spin20", 20, Drive::Spin, false},
                      Case{"Spin40", 40, Drive::Spin, false}, Case{"Spin20Bomb", 20, Drive::Spin, true},
                      Case{"Reverse5", 5, Drive::Reverse, false},
                      Case{"Reverse20", 20, Drive::Reverse, false},
                      Case{"Reverse40", 40, Drive::Reverse, false},
                      Case{"Reverse20ChainWalls", 20, Drive::Reverse, false, ClosedBoard::Walls::Chain}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::soft
