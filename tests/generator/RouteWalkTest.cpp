// The route walk: the end cell and first step, the candidate handling of one
// step (shuffle only for two or more), dead-end marking, the deepest cell,
// and the tree the whole walk leaves behind.
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "generator/Neighbours.h"

namespace game {
namespace {

using fixture::makeTower;
using fixture::road;
using fixture::TapeScope;

// Feeds fixed draws to FirstStep and checks both cells it lays. The first draw becomes x of the
// end cell and the third becomes z; the middle one is 0, as the tower has a single floor.
TEST(FirstStepTest, EndCellAndFirstStepFollowTheDrawsAndTheMiddleRule) {
    struct Case {
        std::uint64_t x, z;
        Coordinates next;
    };
    // The smaller of x and z is the one that moves, z on a tie, and it moves towards the middle.
    // That keeps the step inside the grid: 0 goes to 1.
    const Case cases[] = {
        {3, 5, Coordinates(0, 4, 5)},  // x < z, 3 is not above 7 / 2: x grows
        {5, 2, Coordinates(0, 5, 3)},  // x >= z, 2 is not above 3: z grows
        {4, 4, Coordinates(0, 4, 3)},  // x >= z, 4 is above 3: z shrinks
        {6, 0, Coordinates(0, 6, 1)},
        {0, 6, Coordinates(0, 1, 6)},
    };
    for (const Case& c : cases) {
        auto t = makeTower(1);
        TapeScope tape({c.x, 0, c.z});
        TowerGenerator(*t).FirstStep();
        // Three draws are spent on the end cell, so the direction of the first step must come from
        // the rule alone.
        EXPECT_EQ(tape.source->drawsTaken(), 3u);
        const Coordinates end(0, static_cast<int>(c.x), static_cast<int>(c.z));
        EXPECT_EQ(t->End, end);
        EXPECT_TRUE(t->at(end).SpecialFunction.END);
        EXPECT_EQ(t->at(end).Number, 0);
        EXPECT_EQ(t->at(end).CorrectWay, 1);
        EXPECT_EQ(t->at(c.next).Number, 1);
        EXPECT_EQ(t->at(c.next).CorrectWay, 1);
        EXPECT_TRUE(t->at(c.next).isTransit);
        // Both cells are on the stack, so the walk can later back up as far as the end cell.
        EXPECT_EQ(TowerPrivateAccess::stos(*t).size(), 2u);
        EXPECT_FALSE(t->LongestRoad.Where) << "the first two cells never change the deepest cell";
    }
}

// A one-floor tower where the walk stands at (3, 3) and only the listed
// neighbours are free; the others are road already.
std::unique_ptr<Tower> walkFromCentre(std::initializer_list<Coordinates> blocked) {
    auto t = makeTower(1);
    // Depth 5 here makes the next cell 6, the number the tests below expect. On a single floor the
    // centre has four face neighbours, so the blocked list decides how many candidates remain.
    road(*t, Coordinates(0, 3, 3), 5);
    for (const Coordinates& b : blocked) road(*t, b, 9);
    // NewStep continues from the top of the stack, so the centre has to be pushed by hand; laying
    // its road is not enough.
    TowerPrivateAccess::stos(*t).push(Step{Coordinates(0, 3, 3), {}});
    return t;
}

TEST(NewStepTest, ASingleCandidateIsTakenWithoutADraw) {
    auto t = walkFromCentre({Coordinates(0, 4, 3), Coordinates(0, 3, 2), Coordinates(0, 3, 4)});
    // The record is set to 6, the very depth the new cell will get, to show that only a greater
    // depth replaces it.
    t->LongestRoad.Where = shareCopy(Coordinates(0, 0, 0));
    t->LongestRoad.Number = 6;
    // One draw is on offer so that the count of 0 below proves it was left alone.
    TapeScope tape({1});
    ASSERT_TRUE(TowerGenerator(*t).NewStep());
    EXPECT_EQ(tape.source->drawsTaken(), 0u);
    const Field& taken = t->at(Coordinates(0, 2, 3));
    EXPECT_EQ(taken.Road, 1);
    EXPECT_EQ(taken.Number, 6);
    EXPECT_EQ(TowerPrivateAccess::stos(*t).top().Coordinates, Coordinates(0, 2, 3));
    EXPECT_EQ(*t->LongestRoad.Where, Coordinates(0, 0, 0)) << "an equal depth does not replace the deepest cell";
}

TEST(NewStepTest, TwoCandidatesAreShuffledByTheTape) {
    // Free: x - 1 and z + 1 (neighbour order). Shuffle draws for i = 1 then 0.
    struct Case {
        std::uint64_t draw;
        Coordinates taken;
    };
    // The candidates start as x - 1, z + 1 and the first one after the shuffle is taken. Draw 1 at
    // i = 1 swaps the second with itself, so x - 1 stays first; draw 0 swaps the two and z + 1 is
    // taken.
    for (const Case& c : {Case{1, Coordinates(0, 2, 3)}, Case{0, Coordinates(0, 3, 4)}}) {
        auto t = walkFromCentre({Coordinates(0, 4, 3), Coordinates(0, 3, 2)});
        TapeScope tape({c.draw, 0});
        ASSERT_TRUE(TowerGenerator(*t).NewStep());
        EXPECT_EQ(tape.source->drawsTaken(), 2u);
        EXPECT_EQ(TowerPrivateAccess::stos(*t).top().Coordinates, c.taken);
        EXPECT_EQ(t->LongestRoad.Number, 6);
        EXPECT_EQ(*t->LongestRoad.Where, c.taken);
    }
}

TEST(NewStepTest, OnlyThePopRightAfterAMoveMarksADeadEnd) {
    auto t = makeTower(1);
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 7; ++z) road(*t, Coordinates(0, x, z), 1);
    // This must be a reference: steps pushed on a copy would never reach the tower that g walks.
    auto& stack = TowerPrivateAccess::stos(*t);
    stack.push(Step{Coordinates(0, 1, 1), {}});
    stack.push(Step{Coordinates(0, 1, 2), {}});
    TowerGenerator g(*t);
    // With the whole floor taken there is no candidate, so each call pops. The first pops (1, 2)
    // and marks it, the second pops (1, 1) straight after another pop and leaves it unmarked.
    EXPECT_TRUE(g.NewStep());
    EXPECT_TRUE(g.NewStep());
    EXPECT_FALSE(g.NewStep()) << "an empty stack ends the walk";
    EXPECT_TRUE(t->at(Coordinates(0, 1, 2)).SpecialFunction.TOP);
    EXPECT_FALSE(t->at(Coordinates(0, 1, 1)).SpecialFunction.TOP);
    ASSERT_EQ(t->TopList.size(), 1u);
    EXPECT_EQ(*t->TopList[0], Coordinates(0, 1, 2));
}

// Every road cell but the end hangs off a face neighbour one number lower.
void expectWalkTree(const Tower& t) {
    int maxNumber = 0, ends = 0;
    std::size_t tops = 0;
    for (int y = 0; y < t.Y; ++y)
        for (int x = 0; x < t.X; ++x)
            for (int z = 0; z < t.Z; ++z) {
                const Coordinates c(y, x, z);
                const Field& cell = t.at(c);
                // A cell the walk did not take must still have number -1, so no number is left on
                // a cell without road.
                if (cell.Road != 1) {
                    EXPECT_EQ(cell.Number, -1);
                    continue;
                }
                maxNumber = std::max(maxNumber, cell.Number);
                ends += cell.SpecialFunction.END ? 1 : 0;
                tops += cell.SpecialFunction.TOP ? 1 : 0;
                if (cell.Number == 0) continue;
                bool hasParent = false;
                // One fitting neighbour is enough. As each parent is one lower, following parents
                // from a road cell leads down to number 0.
                for (const Coordinates& n : neighboursInGrid(t.TowerMatrix, c))
                    hasParent |= t.at(n).Road == 1 && t.at(n).Number == cell.Number - 1;
                EXPECT_TRUE(hasParent) << "cell y" << y << " x" << x << " z" << z;
            }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(tops, t.TopList.size());
    // Where stays null when the walk never gets past its first two cells, so the depth is compared
    // only when a cell was recorded.
    if (t.LongestRoad.Where) {
        EXPECT_EQ(t.LongestRoad.Number, maxNumber);
        EXPECT_EQ(t.at(*t.LongestRoad.Where).Number, maxNumber);
    }
}

TEST(RouteGenerateTest, LeavesATreeOfNumbersFromTheEndCell) {
    // Four heights with six seeds give 24 walks. The seed is fixed before each walk, so a failing
    // one can be repeated from the floors and seed in the trace.
    for (int floors : {1, 2, 5, 12}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            RandomSourceScope scope(std::make_unique<Pcg32Random>(seed));
            auto t = makeTower(floors);
            TowerGenerator(*t).RouteGenerate();
            SCOPED_TRACE(::testing::Message() << "floors " << floors << " seed " << seed);
            expectWalkTree(*t);
            // The walk ends only after backing out of each cell it entered, so no step may remain.
            EXPECT_TRUE(TowerPrivateAccess::stos(*t).empty());
        }
    }
}

}  // namespace
}  // namespace game
