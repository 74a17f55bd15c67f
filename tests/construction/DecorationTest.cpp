// The decoration catalogue's sizes and the tree choice by free height.
#include <gtest/gtest.h>

#include "HandTower.h"
#include "construction/Decoration.h"
#include "model/RandomSource.h"

namespace game {
namespace {

TEST(Decoration, TheCatalogueHasItsFiveListsInOrder) {
    const DecorationCatalogue c = setLists();
    EXPECT_EQ(c.listOfdraw.size(), 17u);
    EXPECT_EQ(c.listOfdrawC_5.size(), 11u);
    EXPECT_EQ(c.listOfdrawC_4.size(), 5u);
    EXPECT_EQ(c.listOfdrawC_3.size(), 4u);
    EXPECT_EQ(c.listOfdrawC_2.size(), 11u);
    EXPECT_EQ(c.listOfdraw[0].draw, "Bush_01a");
    EXPECT_EQ(c.listOfdraw[16].draw, "Mushroom_03b");
    EXPECT_FLOAT_EQ(c.listOfdraw[16].scale, 0.5f);
    EXPECT_EQ(c.listOfdrawC_2[10].draw, "Blue_Tree_04c");
    EXPECT_EQ(&c.listFor(1), &c.listOfdraw);
    EXPECT_EQ(&c.listFor(9), &c.listOfdraw);  // out of range: the flower list
    EXPECT_EQ(&c.listFor(3), &c.listOfdrawC_3);
}

// A point on floor `y` of a tower of `floors`, with transit cells above it.
std::int32_t treeListFor(std::int32_t floors, std::int32_t y, std::vector<std::int32_t> transitAbove) {
    auto t = testing::emptyTower(floors);
    t->TowerMatrix(y, 1, 1).isTransit = true;
    for (std::int32_t above : transitAbove) t->TowerMatrix(above, 1, 1).isTransit = true;
    RandomSourceScope scope(std::make_unique<TapeRandom>(std::vector<std::uint64_t>{0}));
    return setTreeObject(*t, setLists(), y, 1, 1)[0];
}

TEST(Decoration, TheTreeListFollowsTheFreeHeightAbove) {
    EXPECT_EQ(treeListFor(5, 4, {}), 5);    // top floor: 1 + 5
    EXPECT_EQ(treeListFor(5, 1, {2}), 1);   // cell above is transit: h = 1
    EXPECT_EQ(treeListFor(9, 1, {4}), 3);   // two free cells, then transit: h = 3
    EXPECT_EQ(treeListFor(9, 1, {3}), 2);
    EXPECT_EQ(treeListFor(9, 1, {5}), 4);
    EXPECT_EQ(treeListFor(5, 3, {}), 5);    // below the top, top cell solid: h = 7
}

TEST(Decoration, ChoicesDrawOverTheirListSizes) {
    auto t = testing::emptyTower(1);
    RandomSourceScope scope(std::make_unique<TapeRandom>(std::vector<std::uint64_t>{25, 25}));
    const DecorationCatalogue c = setLists();
    EXPECT_EQ(setFlowerObject(c), 25 % 11);
    EXPECT_EQ(setTreeObject(*t, c, 0, 0, 0)[1], 25 % 11);
}

}  // namespace
}  // namespace game
