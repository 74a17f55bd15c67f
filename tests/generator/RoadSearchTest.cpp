// The hint road: down the correct way, down and up false roads, and through
// a shortcut when the target lies back along the route.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::makeTower;
using fixture::road;

// One floor: a U-shaped correct way, numbers 0 (x 0, z 0) to 18 (x 0, z 6),
// and a two-cell false road off x 3 (number 3) towards +z.
std::unique_ptr<Tower> uRoad() {
    auto t = makeTower(1);
    int n = 0;
    for (int x = 0; x < 7; ++x) road(*t, Coordinates(0, x, 0), n++).CorrectWay = 1;
    for (int z = 1; z < 6; ++z) road(*t, Coordinates(0, 6, z), n++).CorrectWay = 1;
    for (int x = 6; x >= 0; --x) road(*t, Coordinates(0, x, 6), n++).CorrectWay = 1;
    road(*t, Coordinates(0, 3, 1), 4, 3);
    road(*t, Coordinates(0, 3, 2), 5, 3);
    return t;
}

std::vector<Coordinates> row(int z, std::initializer_list<int> xs) {
    std::vector<Coordinates> cells;
    for (int x : xs) cells.emplace_back(0, x, z);
    return cells;
}

std::vector<Coordinates> roadFrom(Tower& t, const Coordinates& hero, const Coordinates& target) {
    t.heroPosition = shareCopy(hero);
    return TowerGenerator(t).FindRoadToSpecialPoint(target);
}

TEST(FindRoadToSpecialPointTest, DownTheCorrectWayStopsNextToTheTarget) {
    auto t = uRoad();
    EXPECT_EQ(roadFrom(*t, Coordinates(0, 5, 0), Coordinates(0, 1, 0)), row(0, {4, 3, 2}));
}

TEST(FindRoadToSpecialPointTest, UpTheCorrectWayWithoutAMachine) {
    auto t = uRoad();
    EXPECT_EQ(roadFrom(*t, Coordinates(0, 1, 0), Coordinates(0, 5, 0)), row(0, {2, 3, 4}));
}

TEST(FindRoadToSpecialPointTest, IntoATargetsFalseRoad) {
    auto t = uRoad();
    const std::vector<Coordinates> expected{Coordinates(0, 6, 1), Coordinates(0, 6, 0), Coordinates(0, 5, 0),
                                            Coordinates(0, 4, 0), Coordinates(0, 3, 0), Coordinates(0, 3, 1)};
    EXPECT_EQ(roadFrom(*t, Coordinates(0, 6, 2), Coordinates(0, 3, 2)), expected);
}

TEST(FindRoadToSpecialPointTest, NoGapWhenTheForkIsTwoAboveTheTarget) {
    // Out of the hero's false road to its fork (3), then on to the cell next
    // to the target (1): the cell numbered 2 must not be left out.
    auto t = uRoad();
    const std::vector<Coordinates> expected{Coordinates(0, 3, 1), Coordinates(0, 3, 0), Coordinates(0, 2, 0)};
    EXPECT_EQ(roadFrom(*t, Coordinates(0, 3, 2), Coordinates(0, 1, 0)), expected);
    EXPECT_EQ(roadFrom(*t, Coordinates(0, 1, 0), Coordinates(0, 3, 0)), row(0, {2})) << "and the other way round";
    EXPECT_TRUE(roadFrom(*t, Coordinates(0, 1, 0), Coordinates(0, 2, 0)).empty()) << "already next to it";
}

TEST(FindRoadToSpecialPointTest, BackAlongTheRouteThroughAPlatform) {
    auto t = uRoad();
    // A platform across x = 1 from number 1 (z 0) to number 17 (z 6).
    const Coordinates from(0, 1, 0), to(0, 1, 6);
    t->at(from).SpecialFunction.ShortSTARTplatform = true;
    t->at(from).SpecialFunction.ShortENDCoordinatesPlatform = to;
    t->at(to).SpecialFunction.ShortENDPlatform = true;
    t->at(to).SpecialFunction.ShortSTARTCoordinatesPlatform = from;
    const Coordinates target(0, 0, 6);
    EXPECT_TRUE(roadFrom(*t, from, target).empty()) << "no recorded shortcut covers the machine";

    t->ShortcutWays.push_back(ShortcutWay{true, true, 16, from, to, 1, 17});
    std::vector<Coordinates> expected;
    for (int z = 0; z <= 6; ++z) expected.emplace_back(0, 1, z);
    EXPECT_EQ(roadFrom(*t, from, target), expected);
}

TEST(FindRoadToSpecialPointTest, AShortcutThatLeadsBackToTheSameSearchGivesNoRoad) {
    // A damaged record: the shortcut found between x 2 and x 4 claims to
    // start at the target itself, so every nested search meets it again.
    auto t = uRoad();
    const Coordinates s(0, 2, 0), e(0, 4, 0), target(0, 5, 0);
    t->at(s).SpecialFunction.ShortSTARTplatform = true;
    t->at(s).SpecialFunction.ShortENDCoordinatesPlatform = e;
    t->at(e).SpecialFunction.ShortENDPlatform = true;
    t->at(e).SpecialFunction.ShortSTARTCoordinatesPlatform = s;
    t->ShortcutWays.push_back(ShortcutWay{true, true, 2, target, e, 2, 4});
    EXPECT_TRUE(roadFrom(*t, Coordinates(0, 1, 0), target).empty());
}

TEST(FindRoadToSpecialPointTest, NoHeroNoRoad) {
    auto t = uRoad();
    EXPECT_TRUE(TowerGenerator(*t).FindRoadToSpecialPoint(Coordinates(0, 1, 0)).empty());
}

TEST(GetListTest, WalksDownhillAndAnswersInTheAskedOrder) {
    auto t = uRoad();
    TowerGenerator g(*t);
    EXPECT_EQ(g.getList(false, true, Coordinates(0, 6, 0), Coordinates(0, 1, 0)), row(0, {5, 4, 3, 2}));
    EXPECT_EQ(g.getList(false, false, Coordinates(0, 1, 0), Coordinates(0, 6, 0)), row(0, {2, 3, 4, 5}));
    EXPECT_EQ(g.getList(false, true, Coordinates(0, 3, 0), Coordinates(0, 1, 0)), row(0, {2}));
    EXPECT_TRUE(g.getList(false, true, Coordinates(0, 2, 0), Coordinates(0, 1, 0)).empty());
    EXPECT_EQ(g.getList(true, true, Coordinates(0, 3, 2), Coordinates(0, 3, 2)),
              (std::vector<Coordinates>{Coordinates(0, 3, 1), Coordinates(0, 3, 0)}));
}

}  // namespace
}  // namespace game
