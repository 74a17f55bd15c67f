// The engine's random range: bounds (maximum excluded), every value drawn
// about equally often, the same draws after the same seed, and empty or
// extreme ranges.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

// Exercises the engine's static random range and its seed. The generator is shared by the whole
// process, so a test that counts or compares draws seeds it first, which makes the outcome the
// same on each run. The last test goes without a seed because its checks hold for practically any
// sequence.
TEST(Random, RangeExcludesTheMaximumAndCoversEveryValue) {
    Random::setSeed(12345);
    std::vector<int> seen(100, 0);
    for (int i = 0; i < 100000; ++i) {
        const int n = Random::range(0, 100);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 100);
        ++seen[std::size_t(n)];
    }
    for (int count : seen) {
        // 100000 draws over 100 values average 1000 per value with a standard deviation of about
        // 31, so the limits sit nearly five deviations away.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
    for (int i = 0; i < 1000; ++i) {
        const int n = Random::range(-3, 2);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 2);
    }
}

TEST(Random, SeedRepeatsTheDraws) {
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 32; ++i) out.push_back(Random::range(0, 1000000));
        return out;
    };
    Random::setSeed(7);
    const std::vector<int> first = draws();
    Random::setSeed(7);
    EXPECT_EQ(draws(), first);
    Random::setSeed(8);
    EXPECT_NE(draws(), first);
}

TEST(Random, EmptyAndExtremeRanges) {
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(4, 5), 4);
    bool low = false, high = false;
    for (int i = 0; i < 64; ++i) {
        // The width of this range, 2^32 - 1, does not fit an int, so a plain max - min would
        // overflow.
        const int n = Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(n, INT_MAX);
        low = low || n < 0;
        high = high || n > 0;
    }
    EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace engine
