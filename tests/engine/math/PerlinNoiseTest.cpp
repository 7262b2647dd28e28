// Perlin noise: smooth, in [0, 1], 0.5 on the lattice, the same everywhere and every run.
#include "engine/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(PerlinNoise, StaysInRangeAndSpreadsAroundTheMiddle) {
    float lo = 1.0f, hi = 0.0f;
    double sum = 0.0, sum2 = 0.0;
    int n = 0;
    for (float y = -40.0f; y < 40.0f; y += 0.173f) {
        for (float x = -40.0f; x < 40.0f; x += 0.191f) {
            const float v = PerlinNoise(x, y);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            sum2 += double(v) * v;
            ++n;
        }
    }
    const double mean = sum / n, spread = std::sqrt(sum2 / n - mean * mean);
    EXPECT_NEAR(mean, 0.5, 0.02);
    EXPECT_GT(spread, 0.08) << "the noise should not be nearly flat";
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(PerlinNoise, IsContinuousAndHalfOnTheLattice) {
    for (int i = -5; i <= 5; ++i) EXPECT_FLOAT_EQ(PerlinNoise(float(i), float(2 * i + 1)), 0.5f);
    // Gradient noise has a bounded slope, so a tiny step makes a tiny change, across cell edges too.
    for (float x = -3.0f; x < 3.0f; x += 0.0371f) {
        const float y = 0.37f * x + 0.5f;
        EXPECT_LT(std::fabs(PerlinNoise(x + 1e-3f, y) - PerlinNoise(x, y)), 5e-3f) << x;
        EXPECT_LT(std::fabs(PerlinNoise(x, y + 1e-3f) - PerlinNoise(x, y)), 5e-3f) << x;
    }
    EXPECT_NE(PerlinNoise(0.5f, 0.5f), PerlinNoise(1.5f, 0.5f)) << "cells differ";
}

TEST(PerlinNoise, HugeAndInvalidCoordinatesStayDefined) {
    EXPECT_EQ(PerlinNoise(1e30f, -1e30f), 0.5f);  // on the lattice at that size
    EXPECT_EQ(PerlinNoise(NAN, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(256.25f, 0.75f), PerlinNoise(0.25f, 0.75f)) << "repeats every 256";
}

}  // namespace
}  // namespace engine
