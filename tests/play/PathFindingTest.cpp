// The road over the marked cells: empty for the hero's own cell and for a
// cell outside the range, the hero's cell on top and the chosen cell at the
// bottom, a corridor in order, and on an open floor the depth-first road,
// which is longer than the shortest one and the same on every call.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../construction/HandTower.h"
#include "play/PathFinding.h"

namespace game {
namespace {

std::vector<Coordinates> cellsOf(RoadStack road) {
    std::vector<Coordinates> out;
    for (; !road.empty(); road.pop()) out.push_back(road.top());
    return out;
}

void markFloor(Tower& t, std::int32_t y) {
    for (int x = 0; x < t.X; ++x)
        for (int z = 0; z < t.Z; ++z) t.TowerMatrix(y, x, z).isRangeSet = true;
}

TEST(FindRoad, NoRoadToTheHerosOwnCellOrOutsideTheRange) {
    auto t = testing::emptyTower(2, 7, 7);
    markFloor(*t, 0);
    const Coordinates from(0, 3, 3);
    EXPECT_TRUE(findRoad(*t, from, from).empty());
    EXPECT_TRUE(findRoad(*t, from, Coordinates(1, 3, 3)).empty()) << "above: not marked";
    EXPECT_TRUE(findRoad(*t, from, Coordinates(0, 7, 3)).empty()) << "outside the tower";
    EXPECT_TRUE(findRoad(*t, Coordinates(-1, 3, 3), from).empty());
}

TEST(FindRoad, ANeighbourIsReachedInTwoCellsWithTheHeroCellOnTop) {
    auto t = testing::emptyTower(2, 7, 7);
    markFloor(*t, 0);
    markFloor(*t, 1);
    const Coordinates from(0, 3, 3);
    for (const Coordinates& to : {Coordinates(0, 2, 3), Coordinates(0, 3, 4), Coordinates(1, 3, 3)})
        EXPECT_EQ(cellsOf(findRoad(*t, from, to)), (std::vector<Coordinates>{from, to}));
}

TEST(FindRoad, ACorridorIsWalkedInOrderAndOnlyMarkedCellsAreUsed) {
    auto t = testing::emptyTower(2, 7, 7);
    // An L: along x on floor 0, then up, then along z on floor 1.
    const std::vector<Coordinates> corridor{Coordinates(0, 1, 1), Coordinates(0, 2, 1), Coordinates(0, 3, 1),
                                            Coordinates(1, 3, 1), Coordinates(1, 3, 2), Coordinates(1, 3, 3)};
    for (const Coordinates& c : corridor) t->at(c).isRangeSet = true;
    t->at(Coordinates(0, 1, 2)).isTransit = true;  // transit but unmarked: never used
    EXPECT_EQ(cellsOf(findRoad(*t, corridor.front(), corridor.back())), corridor);
    std::vector<Coordinates> back(corridor.rbegin(), corridor.rend());
    EXPECT_EQ(cellsOf(findRoad(*t, back.front(), back.back())), back);
}

TEST(FindRoad, OnAnOpenFloorTheRoadFollowsTheDepthFirstLabelsNotTheShortestWay) {
    auto t = testing::emptyTower(1, 7, 7);
    markFloor(*t, 0);
    // The flood runs along z first (pushed last), over and back down the
    // next free column, and meets (2,0) at depth 15 although it is two steps away.
    const std::vector<std::pair<int, int>> xz{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 6},
                                              {2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}};
    std::vector<Coordinates> expected;
    for (const auto& [x, z] : xz) expected.emplace_back(0, x, z);
    const std::vector<Coordinates> road = cellsOf(findRoad(*t, Coordinates(0, 0, 0), Coordinates(0, 2, 0)));
    EXPECT_EQ(road, expected);
    EXPECT_EQ(cellsOf(findRoad(*t, Coordinates(0, 0, 0), Coordinates(0, 2, 0))), road) << "same range, same road";
}

}  // namespace
}  // namespace game
