// Target and special points: the required number by height, one target per
// false road through its deepest usable dead end, the usability rule, the
// final ordering and the shared Coordinates records.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::addDeadEnd;
using fixture::makeTower;
using fixture::road;

// The table holds the first and last floor count of each band up to 100, so a limit moved by one
// floor fails a row: 4 floors want 1 point, 5 want 2. The row for 1000 shows that the number stays
// at 15.
TEST(GetCorrectNumberOfTopsTest, BandsByFloorCount) {
    const std::pair<int, int> cases[] = {{1, 1},   {4, 1},   {5, 2},   {6, 2},   {7, 3},   {9, 3},   {10, 4},
                                         {13, 4},  {14, 5},  {18, 5},  {19, 6},  {24, 6},  {25, 7},  {31, 7},
                                         {32, 8},  {39, 8},  {40, 9},  {48, 9},  {49, 10}, {58, 10}, {59, 11},
                                         {69, 11}, {70, 12}, {81, 12}, {82, 13}, {94, 13}, {95, 14}, {100, 14},
                                         {101, 15}, {1000, 15}};
    for (const auto& [floors, points] : cases) EXPECT_EQ(TowerGenerator::getCorrectNumberOfTops(floors), points) << floors;
}

// Lays a road cell and lists it as a dead end. number is its depth and sourceNumber the fork its
// false road leaves from, so equal sourceNumber values form one group. The order of calls decides
// the positions in TopList.
void deadEnd(Tower& t, const Coordinates& c, int number, int sourceNumber) {
    road(t, c, number, sourceNumber);
    addDeadEnd(t, c);
}

TEST(SetTopPointListTest, OneFalseRoadGivesOneTargetAndSpecialPoints) {
    auto t = makeTower(7);  // needs 3 points
    deadEnd(*t, Coordinates(3, 1, 1), 10, 4);
    deadEnd(*t, Coordinates(3, 5, 1), 12, 4);
    deadEnd(*t, Coordinates(3, 1, 5), 11, 4);
    // One target and two special points make the 3 needed, so special points count towards the
    // number.
    EXPECT_TRUE(TowerGenerator(*t).setTopPointList());
    ASSERT_EQ(t->topTargetPoints.size(), 1u);
    EXPECT_EQ(*t->topTargetPoints[0].coordonates, Coordinates(3, 5, 1)) << "the deepest dead end";
    // Without the star this compares the pointers, not the cells: a copy with equal coordinates
    // would fail.
    EXPECT_EQ(t->topTargetPoints[0].coordonates, t->TopList[1]) << "the very record of the dead-end list";
    ASSERT_EQ(t->topSpecialPoints.size(), 2u);
    EXPECT_FALSE(t->topSpecialPoints[0].iWasHere);
}

TEST(SetTopPointListTest, DeadEndsUnderOrOverAWalkedCellAreNeverPoints) {
    auto t = makeTower(7);
    deadEnd(*t, Coordinates(3, 1, 1), 12, 4);  // the deepest, but a stair-like cell above
    t->at(Coordinates(4, 1, 1)).isTransit = true;
    deadEnd(*t, Coordinates(3, 5, 1), 10, 4);
    deadEnd(*t, Coordinates(3, 1, 5), 9, 6);
    t->at(Coordinates(2, 1, 5)).isTransit = true;  // walked below
    // Depth 12 is barred by the cell above it and 9 by the cell below, which leaves only 10. The
    // lists are filled even when the answer is false.
    EXPECT_FALSE(TowerGenerator(*t).setTopPointList()) << "one usable dead end, three wanted";
    EXPECT_TRUE(t->topTargetPoints.empty()) << "a skipped deepest entry leaves its road without a target";
    ASSERT_EQ(t->topSpecialPoints.size(), 1u);
    EXPECT_EQ(*t->topSpecialPoints[0].coordonates, Coordinates(3, 5, 1));
}

TEST(SetTopPointListTest, TargetsAreCappedAndOrderedByTheirForkNumber) {
    auto t = makeTower(1);  // needs 1 point
    deadEnd(*t, Coordinates(0, 1, 1), 5, 2);
    deadEnd(*t, Coordinates(0, 5, 5), 8, 6);
    deadEnd(*t, Coordinates(0, 5, 1), 9, 6);
    // Fork 6 gives depth 9 as the target and that reaches the cap of 1, so the deepest entry of
    // fork 2 joins the special points behind depth 8.
    EXPECT_TRUE(TowerGenerator(*t).setTopPointList());
    ASSERT_EQ(t->topTargetPoints.size(), 1u);
    EXPECT_EQ(*t->topTargetPoints[0].coordonates, Coordinates(0, 5, 1)) << "the larger group comes first";
    ASSERT_EQ(t->topSpecialPoints.size(), 2u);
    EXPECT_EQ(*t->topSpecialPoints[0].coordonates, Coordinates(0, 5, 5)) << "fork 6 before fork 2";
    EXPECT_EQ(*t->topSpecialPoints[1].coordonates, Coordinates(0, 1, 1));
}

}  // namespace
}  // namespace game
