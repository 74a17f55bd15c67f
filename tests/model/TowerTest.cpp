// The tower record: construction, grid layout and the shared helpers
// (cell-to-world, height-to-floor).
#include <gtest/gtest.h>

#include <set>

#include "model/Tower.h"

namespace game {
namespace {

TEST(TowerTest, ConstructionSetsTheDocumentedFields) {
    // The arguments run width, floors, depth, unlike Coordinates, which takes the floor first.
    Tower t(7, 1, 7, true, true, 2);
    EXPECT_EQ(t.X, 7);
    EXPECT_EQ(t.Y, 1);
    EXPECT_EQ(t.Z, 7);
    EXPECT_TRUE(t.OuterWalls);
    EXPECT_TRUE(t.MoreTurns);
    EXPECT_EQ(t.visibleFromDirections, 2);
    // Equals the width of 7, the least saving a false-road shortcut needs.
    EXPECT_EQ(TowerPrivateAccess::falseShortMinLength(t), 7);
    EXPECT_EQ(TowerPrivateAccess::zone(t), 1);
    EXPECT_EQ(TowerPrivateAccess::tueShortMinLength(t), 2);
    EXPECT_TRUE(TowerPrivateAccess::ifPopThenTop(t));
    EXPECT_TRUE(TowerPrivateAccess::stos(t).empty());
    EXPECT_EQ(t.Start, Coordinates());
    EXPECT_EQ(t.End, Coordinates());
    EXPECT_FALSE(t.LongestRoad.Where);
    EXPECT_EQ(t.LongestRoad.Number, 0);
    EXPECT_FALSE(t.heroPosition);
    EXPECT_EQ(t.MainSave.heroVisibleFrom.countTrue(), 4u);
    // 7 wide times 1 floor times 7 deep.
    EXPECT_EQ(t.TowerMatrix.size(), 49u);
}

// Three different sizes make a mix-up of axes visible. A cell's offset is y * 15 + x * 5 + z,
// since one floor holds 3 * 5 cells.
TEST(TowerTest, GridIsDenseFloorFirstWithZFastestAndDistinctCells) {
    Tower t(3, 4, 5, true, true, 2);  // width 3, 4 floors, depth 5
    EXPECT_EQ(t.TowerMatrix.floors(), 4);
    EXPECT_EQ(t.TowerMatrix.width(), 3);
    EXPECT_EQ(t.TowerMatrix.depth(), 5);
    EXPECT_EQ(&t.TowerMatrix(0, 0, 1) - &t.TowerMatrix(0, 0, 0), 1);
    EXPECT_EQ(&t.TowerMatrix(0, 1, 0) - &t.TowerMatrix(0, 0, 0), 5);
    EXPECT_EQ(&t.TowerMatrix(1, 0, 0) - &t.TowerMatrix(0, 0, 0), 15);
    // The last valid cell. The next two go one past the floors and the width, and the third is
    // below zero.
    EXPECT_TRUE(t.contains(Coordinates(3, 2, 4)));
    EXPECT_FALSE(t.contains(Coordinates(4, 0, 0)));
    EXPECT_FALSE(t.contains(Coordinates(0, 3, 0)));
    EXPECT_FALSE(t.contains(Coordinates(0, 0, -1)));

    t.at(Coordinates(2, 1, 3)).Road = 1;
    t.at(Coordinates(2, 1, 3)).SpecialFunction.TOP = true;
    int roads = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 5; ++z) roads += t.TowerMatrix(y, x, z).Road;
    // Only one cell was written, so a sum of 1 proves that no two positions share a cell.
    EXPECT_EQ(roads, 1);

    // Replacing the cell brings back all its defaults, the nested flags included.
    t.TowerMatrix.replaceWithNewField(Coordinates(2, 1, 3));
    EXPECT_EQ(t.at(Coordinates(2, 1, 3)).Road, 0);
    EXPECT_FALSE(t.at(Coordinates(2, 1, 3)).SpecialFunction.TOP);
}

TEST(TowerTest, ToGameVectorCentresTheTowerOnTheVerticalAxis) {
    const Tower t(7, 6, 7, true, true, 2);
    // The centre of a width or depth of 7 is (7 - 1) / 2 = 3, which is subtracted from x and z: x
    // 3 becomes 0 and z 0 becomes -3. The floor is used as the height unchanged.
    const GameVector v = t.toGameVector(Coordinates(5, 3, 0));
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 5.0f);
    EXPECT_FLOAT_EQ(v.z, -3.0f);
    EXPECT_FLOAT_EQ(t.toGameVector(Coordinates(0, 6, 6)).x, 3.0f);
}

// Exactly half goes to the lower floor, where std::round would go up: 4.5 gives 4, but 2.51 gives
// 3. A height beyond the int range is held at INT32_MAX, because converting such a float directly
// is undefined behaviour.
TEST(TowerTest, ToNearestYRoundsHalfDown) {
    const std::pair<float, int> cases[] = {{-0.3f, 0}, {0.0f, 0}, {4.0f, 4}, {4.5f, 4}, {4.6f, 5},
                                           {2.5f, 2}, {2.51f, 3}, {0.2f, 0}, {1e12f, INT32_MAX}};
    for (const auto& [h, floor] : cases) EXPECT_EQ(Tower::toNearestY(h), floor) << h;
}

}  // namespace
}  // namespace game
