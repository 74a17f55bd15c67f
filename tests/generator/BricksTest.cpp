// Bricks: never on the road, above it or on route-flagged cells, and never
// where they would leave a road cell visible from too few sides.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::makeTower;
using fixture::road;

TEST(AddBricksTest, NeverOnOrAboveTheRoadNorOnFlaggedCells) {
    auto t = makeTower(2);
    road(*t, Coordinates(0, 3, 3), 1);
    t->at(Coordinates(1, 1, 1)).SpecialFunction.SHORT = true;
    t->at(Coordinates(1, 5, 5)).SpecialFunction.START = true;
    t->at(Coordinates(1, 1, 5)).SpecialFunction.TOP = true;
    t->at(Coordinates(1, 5, 1)).SpecialFunction.END = true;
    t->at(Coordinates(0, 0, 6)).SpecialFunction.isStairs = true;  // does not count
    TowerGenerator(*t).AddBricks(2);
    EXPECT_FALSE(t->at(Coordinates(0, 3, 3)).SpecialFunction.BRICK);
    EXPECT_FALSE(t->at(Coordinates(1, 3, 3)).SpecialFunction.BRICK) << "directly above the road";
    for (const Coordinates& c : {Coordinates(1, 1, 1), Coordinates(1, 5, 5), Coordinates(1, 1, 5), Coordinates(1, 5, 1)}) {
        EXPECT_FALSE(t->at(c).SpecialFunction.BRICK);
    }
    EXPECT_TRUE(t->at(Coordinates(0, 0, 6)).SpecialFunction.BRICK);
    EXPECT_TRUE(t->at(Coordinates(1, 0, 0)).SpecialFunction.BRICK);
}

TEST(AddBricksTest, ARoadCellHiddenFromTwoSidesBlocksAThird) {
    // The brick at (0, 2, 3) would take the road cell's "negativeX".
    struct Case {
        std::vector<const char*> hidden;
        bool brick;
    };
    for (const Case& c : {Case{{"positiveX"}, true}, Case{{"positiveX", "positiveZ"}, false}}) {
        auto t = makeTower(1);
        Field& r = road(*t, Coordinates(0, 3, 3), 1);
        for (const char* side : c.hidden) r.VisibleFrom.set(side, false);
        TowerGenerator(*t).AddBricks(2);
        EXPECT_EQ(t->at(Coordinates(0, 2, 3)).SpecialFunction.BRICK, c.brick) << c.hidden.size();
        if (c.brick) {
            EXPECT_FALSE(r.VisibleFrom.get("negativeX")) << "the brick's cover list is applied";
        }
    }
}

}  // namespace
}  // namespace game
