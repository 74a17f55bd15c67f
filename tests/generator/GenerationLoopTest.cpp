// The whole generation loop over many seeds and heights: the properties
// every generated level must have, reproducibility, and the retry limit.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <sstream>

#include "TowerFixture.h"
#include "generator/GenerationLoop.h"
#include "generator/Neighbours.h"

namespace game {
namespace {

// Road cells reachable from the end through road cells and shortcut cells.
std::size_t reachableRoadCells(const Tower& t) {
    std::vector<char> seen(t.TowerMatrix.size(), 0);
    // Flattens floor, x and z into one index: with 7 x 7 floors, cell (1, 2, 3) gives (1 * 7 + 2)
    // * 7 + 3 = 66. It is unique only for cells inside the grid, which is what neighboursInGrid
    // supplies.
    auto index = [&](const Coordinates& c) { return static_cast<std::size_t>((c.Y * t.X + c.X) * t.Z + c.Z); };
    auto passable = [&](const Coordinates& c) {
        return t.at(c).Road == 1 || t.at(c).SpecialFunction.SHORT;
    };
    std::deque<Coordinates> queue{t.End};
    seen[index(t.End)] = 1;
    std::size_t roads = 0;
    while (!queue.empty()) {
        const Coordinates c = queue.front();
        queue.pop_front();
        // Shortcut cells are walked through but not counted, so the result can be compared
        // directly with the census of road cells.
        roads += t.at(c).Road == 1 ? 1 : 0;
        for (const Coordinates& n : neighboursInGrid(t.TowerMatrix, c)) {
            if (!seen[index(n)] && passable(n)) {
                // A cell is marked when it is queued, not when it is taken out; otherwise two
                // neighbours could both queue it and its road would be counted twice.
                seen[index(n)] = 1;
                queue.push_back(n);
            }
        }
    }
    return roads;
}

// A tower without any road leaves deepest at -1, the number of an empty cell.
struct CellCensus {
    std::size_t roads = 0, ends = 0, starts = 0;
    std::int32_t deepest = -1;
};

CellCensus census(const Tower& t) {
    CellCensus c;
    for (int y = 0; y < t.Y; ++y)
        for (int x = 0; x < t.X; ++x)
            for (int z = 0; z < t.Z; ++z) {
                const Field& f = t.TowerMatrix(y, x, z);
                c.roads += f.Road == 1 ? 1 : 0;
                c.ends += f.SpecialFunction.END ? 1 : 0;
                c.starts += f.SpecialFunction.START ? 1 : 0;
                if (f.Road == 1) c.deepest = std::max(c.deepest, f.Number);
            }
    return c;
}

void expectNoMisplacedBricks(const Tower& t) {
    for (int y = 0; y < t.Y; ++y)
        for (int x = 0; x < t.X; ++x)
            for (int z = 0; z < t.Z; ++z) {
                const Field& f = t.TowerMatrix(y, x, z);
                if (!f.SpecialFunction.BRICK) continue;
                const Function& s = f.SpecialFunction;
                EXPECT_EQ(f.Road, 0);
                EXPECT_FALSE(s.SHORT || s.START || s.END || s.TOP);
                // The lowest floor has nothing beneath it, and y - 1 would leave the grid.
                if (y > 0) {
                    EXPECT_EQ(t.TowerMatrix(y - 1, x, z).Road, 0) << "brick above road";
                }
            }
}

void expectPointsAsPromised(const Tower& t, const GenerationStats& stats) {
    const auto wanted = static_cast<std::size_t>(TowerGenerator::getCorrectNumberOfTops(t.Y));
    EXPECT_LE(t.topTargetPoints.size(), wanted);
    // Only target points are capped at the wanted number, but special points help to reach it:
    // with 3 wanted, 2 targets and 1 special point are enough.
    EXPECT_EQ(stats.enoughPoints, t.topTargetPoints.size() + t.topSpecialPoints.size() >= wanted);
    // The set holds addresses, not values, so a point that carries its own copy of a dead end's
    // coordinates fails even though the coordinates are equal.
    std::set<const Coordinates*> deadEnds;
    for (const auto& top : t.TopList) {
        deadEnds.insert(top.get());
        EXPECT_TRUE(t.at(*top).SpecialFunction.TOP);
        EXPECT_FALSE(*top == t.Start);
    }
    std::set<std::int32_t> targetRoads;
    for (const TopPoint& p : t.topTargetPoints) {
        EXPECT_TRUE(deadEnds.count(p.coordonates.get())) << "a point shares its dead end's record";
        // The insert reports false for a label already present, which catches two targets on the
        // same false road.
        EXPECT_TRUE(targetRoads.insert(t.at(*p.coordonates).SourceNnumber).second) << "one target per false road";
        const Coordinates& c = *p.coordonates;
        // The box around a target reaches one cell to each side and four floors up, cut at the
        // tower's walls and top. For a point at (0, 0, 3) in a tower of 7 x 7 x 12 that is floors
        // 0 to 4, x 0 to 1 and z 2 to 4.
        for (int y = c.Y; y < std::min(c.Y + 5, t.Y); ++y)
            for (int x = std::max(c.X - 1, 0); x <= std::min(c.X + 1, t.X - 1); ++x)
                for (int z = std::max(c.Z - 1, 0); z <= std::min(c.Z + 1, t.Z - 1); ++z)
                    EXPECT_FALSE(t.TowerMatrix(y, x, z).SpecialFunction.BRICK) << "brick beside a target point";
    }
    for (const TopPoint& p : t.topSpecialPoints) EXPECT_TRUE(deadEnds.count(p.coordonates.get()));
}

TEST(GenerationLoopTest, EveryLevelHasTheGeneratorsProperties) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        for (int level = 1; level <= 40; ++level) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " level " << level);
            // Each level gets a fresh source with its own seed, for example 2005 for seed 2 and
            // level 5. Levels stay below 1000, so no two pairs share a seed, and a failing level
            // can be rebuilt alone from the traced pair.
            RandomSourceScope scope(std::make_unique<Pcg32Random>(seed * 1000 + static_cast<std::uint64_t>(level)));
            GenerationStats stats;
            const auto t = generateLevel(level, &stats);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->Y, level);
            EXPECT_GE(stats.attempts, 1);
            const CellCensus c = census(*t);
            EXPECT_EQ(c.ends, 1u);
            EXPECT_TRUE(t->at(t->End).SpecialFunction.END);
            // Equality means no road cell is cut off from the end; a smaller count on the left
            // would reveal an isolated piece.
            EXPECT_EQ(reachableRoadCells(*t), c.roads);
            // A tower may come out without a deepest cell, and then no start is promised, so these
            // checks apply only when there is one.
            if (t->LongestRoad.Where) {
                EXPECT_EQ(c.starts, 1u);
                EXPECT_EQ(*t->LongestRoad.Where, t->Start);
                EXPECT_TRUE(t->at(t->Start).SpecialFunction.START);
                EXPECT_EQ(t->at(t->Start).Number, c.deepest) << "the start is the deepest cell";
            }
            expectNoMisplacedBricks(*t);
            expectPointsAsPromised(*t, stats);
            EXPECT_TRUE(TowerPrivateAccess::stos(*t).empty());
        }
    }
}

// Covers the listed cell fields but only the number of points and shortcuts, not their positions.
// A new cell property that depends on the random source has to be added here to be compared.
std::string fingerprint(const Tower& t) {
    std::ostringstream out;
    for (int y = 0; y < t.Y; ++y)
        for (int x = 0; x < t.X; ++x)
            for (int z = 0; z < t.Z; ++z) {
                const Field& f = t.TowerMatrix(y, x, z);
                out << f.Road << f.Number << ',' << f.SourceNnumber << f.CorrectWay << f.SpecialFunction.BRICK
                    << f.SpecialFunction.SHORT << f.VisibleFrom.countTrue() << ';';
            }
    out << t.topTargetPoints.size() << '/' << t.topSpecialPoints.size() << '/' << t.ShortcutWays.size();
    return out.str();
}

TEST(GenerationLoopTest, OneSeedGivesOneTower) {
    auto build = [](std::uint64_t seed) {
        // The scope is opened inside the lambda so that each call begins its random sequence anew;
        // sharing one between calls would make the second tower continue the first one's sequence.
        RandomSourceScope scope(std::make_unique<Pcg32Random>(seed));
        return fingerprint(*generateLevel(12));
    };
    EXPECT_EQ(build(77), build(77));
    EXPECT_NE(build(77), build(78));
}

TEST(GenerationLoopTest, LevelBelowOneGivesNoTower) {
    EXPECT_FALSE(generateLevel(0));
    EXPECT_FALSE(generateLevel(-3));
}

TEST(GenerationLoopTest, WhenEveryAttemptFailsTheLastTowerIsUsedWithItsBricks) {
    // A tape of zeros walks the same one-floor road every time, and that road
    // never keeps a usable dead end.
    fixture::TapeScope tape({0});
    GenerationStats stats;
    const auto t = generateLevel(1, &stats);
    ASSERT_TRUE(t);
    // Pins the retry limit: a change to it in the generator must be matched here.
    EXPECT_EQ(stats.attempts, 10001);
    EXPECT_FALSE(stats.enoughPoints);
    EXPECT_TRUE(t->topTargetPoints.empty());
    // One brick anywhere on the single floor is enough to show that the bricks were placed
    // although the attempt had failed.
    bool anyBrick = false;
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 7; ++z) anyBrick |= t->TowerMatrix(0, x, z).SpecialFunction.BRICK;
    EXPECT_TRUE(anyBrick);
}

}  // namespace
}  // namespace game
