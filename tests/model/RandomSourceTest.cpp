// The shared random source: inclusive bounds, reproducible PCG32 output, the
// tape's mapping, the install scope, the shuffle's draw order and the lock.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "model/Tower.h"

namespace game {
namespace {

// Levels are rebuilt from their seeds, so any change in these outputs would change every tower
// made from a seed.
TEST(RandomSourceTest, Pcg32MatchesTheReferenceSequence) {
    // The first outputs of the reference pcg32 demo (seed 42, stream 54).
    Pcg32Random rng(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected) EXPECT_EQ(rng.nextUint32(), e);
}

TEST(RandomSourceTest, GetRandomIntIsInclusiveAndCoversTheRange) {
    RandomSourceScope scope(std::make_unique<Pcg32Random>(7));
    std::set<int> seen;
    // With 500 draws over seven values, a missing value is practically impossible, and the fixed
    // seed makes every run the same.
    for (int i = 0; i < 500; ++i) {
        const int v = Tower::GetRandomInt(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 6);
        seen.insert(v);
        EXPECT_EQ(Tower::GetRandomInt(3, 3), 3);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(Tower::GetRandomInt(5, 2), 5) << "an empty range answers its lower bound";
    // This range holds 2 to the power of 32 values, more than a 32-bit integer can count, so the
    // span must be computed in a wider type.
    const int wide = Tower::GetRandomInt(INT32_MIN, INT32_MAX);
    (void)wide;  // must not overflow (UBSan)
}

TEST(RandomSourceTest, OneSeedGivesOneSequence) {
    Pcg32Random a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        // Kept in a variable so that each generator is drawn from exactly once per round and the
        // three stay in step.
        const int va = a.nextInclusive(0, 1000);
        EXPECT_EQ(va, b.nextInclusive(0, 1000));
        differs |= va != c.nextInclusive(0, 1000);
    }
    EXPECT_TRUE(differs);
}

// A draw is the lower bound plus the tape number modulo the size of the range: 0 mod 3 gives 10
// for the range 10 to 12.
TEST(RandomSourceTest, TapeMapsEachDrawAndCycles) {
    TapeRandom tape({5, 0, 13});
    EXPECT_EQ(tape.nextInclusive(0, 6), 5);
    EXPECT_EQ(tape.nextInclusive(10, 12), 10);
    EXPECT_EQ(tape.nextInclusive(0, 6), 6);  // 13 mod 7
    // The three numbers are used up, so the tape starts again at 5; -2 + 1 gives -1.
    EXPECT_EQ(tape.nextInclusive(-2, 1), -1);  // cycles: 5 mod 4 = 1
    EXPECT_EQ(tape.drawsTaken(), 4u);
    TapeRandom empty({});
    // A tape without numbers answers the lower bound.
    EXPECT_EQ(empty.nextInclusive(4, 9), 4);
}

TEST(RandomSourceTest, ScopesNestAndRestoreThePreviousSource) {
    RandomSourceScope outer(std::make_unique<TapeRandom>(std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(Tower::GetRandomInt(0, 9), 1);
    {
        RandomSourceScope inner(std::make_unique<TapeRandom>(std::vector<std::uint64_t>{8}));
        EXPECT_EQ(Tower::GetRandomInt(0, 9), 8);
    }
    // The outer tape goes on with its second number: the draw inside the inner scope did not use
    // one up.
    EXPECT_EQ(Tower::GetRandomInt(0, 9), 2);
}

TEST(RandomSourceTest, ShuffleDrawsFromTheLastIndexDownToZero) {
    // Draws j = t mod (i + 1) for i = 3, 2, 1, 0: tape 1, 0, 1, 5.
    auto tape = std::make_unique<TapeRandom>(std::vector<std::uint64_t>{1, 0, 1, 5});
    // The scope takes ownership of the tape on the next line. The raw pointer stays valid until
    // the scope ends and is used only to count draws.
    TapeRandom* raw = tape.get();
    RandomSourceScope scope(std::move(tape));
    std::vector<Step> list;
    // X records each step's first position, so the order after the shuffle can be read back.
    for (int i = 0; i < 4; ++i) list.push_back(Step{Coordinates(0, i, 0), {}});
    Tower::ShuffleArray(list);
    // i=3,j=1: 0 3 2 1; i=2,j=0: 2 3 0 1; i=1,j=1: same; i=0,j=0: same.
    const int expected[] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].Coordinates.X, expected[i]);
    EXPECT_EQ(raw->drawsTaken(), 4u) << "the last swap, at index 0, still draws";
}

#ifndef __EMSCRIPTEN__  // the web build has no threads
TEST(RandomSourceTest, ConcurrentDrawsNeverInterleaveInsideTheSource) {
    auto tape = std::make_unique<TapeRandom>(std::vector<std::uint64_t>{0, 1, 2});
    TapeRandom* raw = tape.get();
    RandomSourceScope scope(std::move(tape));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) Tower::GetRandomInt(0, 5);
        });
    }
    for (auto& th : threads) th.join();
    // Four threads with 2000 draws each. Without a lock, increments of the counter could be lost
    // and the total would fall short. The threads are joined first, so the count is final.
    EXPECT_EQ(raw->drawsTaken(), 8000u);
}
#endif

}  // namespace
}  // namespace game
