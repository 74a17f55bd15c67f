// Shortcuts: judging scan targets, placing a candidate (fit tests, flags,
// the platform machine, forbidden boxes) and the pairing rule.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::makeTower;
using fixture::road;

// One floor: the correct way along z = 0, x 0 (the end) to x 6 (the start).
std::unique_ptr<Tower> corridor() {
    auto t = makeTower(1);
    // Number equals x, so the walk distance between two corridor cells is the difference of their
    // x. CorrectWay is set through the reference that road returns, because road itself leaves it
    // unset.
    for (int x = 0; x < 7; ++x) road(*t, Coordinates(0, x, 0), x).CorrectWay = 1;
    t->at(Coordinates(0, 0, 0)).SpecialFunction.END = true;
    t->End = Coordinates(0, 0, 0);
    // The start holds number 6 and the end number 0, so numbers fall on the way from start to end.
    // The correct-way scans below depend on that direction.
    t->Start = Coordinates(0, 6, 0);
    t->at(t->Start).SpecialFunction.START = true;
    return t;
}

// With the last argument true the scan follows the correct way and accepts a target only when the
// numbers fall towards it. NumFrom and NumTo report the two cells' numbers, and WayLong is their
// distance.
TEST(CheckShortcutWayTest, CorrectWayScanFollowsFallingCorridorCells) {
    auto t = corridor();
    TowerGenerator g(*t);
    const ShortcutWay q = g.CheckShortcutWay(Coordinates(0, 5, 0), Coordinates(0, 3, 0), true);
    EXPECT_TRUE(q.Road);
    EXPECT_TRUE(q.Correct);
    // Number 5 at the origin less number 3 at the target gives 2.
    EXPECT_EQ(q.WayLong, 2);
    EXPECT_EQ(q.From, Coordinates(0, 5, 0));
    EXPECT_EQ(q.To, Coordinates(0, 3, 0));
    EXPECT_EQ(q.NumFrom, 5);
    EXPECT_EQ(q.NumTo, 3);

    // The same two cells the other way round: the numbers rise from 3 to 5, so both flags stay
    // false.
    const ShortcutWay rising = g.CheckShortcutWay(Coordinates(0, 3, 0), Coordinates(0, 5, 0), true);
    EXPECT_FALSE(rising.Road);
    EXPECT_FALSE(rising.Correct);

    // Number 4 follows the 3 of the corridor cell it leaves, and SourceNnumber 3 names that fork.
    // road leaves CorrectWay at 0, which makes this cell a false road.
    road(*t, Coordinates(0, 3, 1), 4, 3);  // a false road makes x 3 a junction
    const ShortcutWay junction = g.CheckShortcutWay(Coordinates(0, 5, 0), Coordinates(0, 3, 0), true);
    // Road and Correct are separate answers. A junction is still a road at a known distance, but
    // it may not serve as the target of a correct-way shortcut.
    EXPECT_TRUE(junction.Road);
    EXPECT_FALSE(junction.Correct);
    EXPECT_EQ(junction.WayLong, 2);
    // At z = 1 the origin was never laid, and the only road there, x 3, has CorrectWay 0.
    EXPECT_FALSE(g.CheckShortcutWay(Coordinates(0, 5, 1), Coordinates(0, 3, 1), true).Road) << "not the correct way";
}

// With the last argument false the saving must reach 7, the width of this tower. The test takes a
// saving of exactly 7, then one of 6, by changing only the target's number.
TEST(CheckShortcutWayTest, FalseRoadScanNeedsTheTowerWidthOfSaving) {
    auto t = corridor();
    TowerGenerator g(*t);
    // This cell stands alone, with z 1 to 5 empty between it and the corridor. The scan from
    // number 1 to number 8 therefore saves 8 - 1 = 7, just enough.
    road(*t, Coordinates(0, 1, 6), 8);
    const ShortcutWay enough = g.CheckShortcutWay(Coordinates(0, 1, 0), Coordinates(0, 1, 6), false);
    EXPECT_TRUE(enough.Correct);
    EXPECT_EQ(enough.WayLong, 7);
    EXPECT_EQ(enough.NumFrom, 1);
    EXPECT_EQ(enough.NumTo, 8);
    // Now 7 - 1 = 6, one short of the limit: the target still counts as a road but no longer as
    // Correct.
    t->at(Coordinates(0, 1, 6)).Number = 7;
    const ShortcutWay shortOne = g.CheckShortcutWay(Coordinates(0, 1, 0), Coordinates(0, 1, 6), false);
    EXPECT_TRUE(shortOne.Road);
    EXPECT_FALSE(shortOne.Correct);
    t->at(Coordinates(0, 1, 6)).SourceNnumber = 9;  // a labelled cell counts by its fork
    // Number is still 7, but SourceNnumber 9 takes its place, so the distance is 9 - 1 = 8.
    EXPECT_EQ(g.CheckShortcutWay(Coordinates(0, 1, 0), Coordinates(0, 1, 6), false).WayLong, 8);
}

// Three floors give the middle one a floor above and a floor below, so a scan line on it can be
// touched vertically as well as from the side. Road is the only answer read here, and it is true
// for an empty target that touches a road off the line.
TEST(CheckShortcutWayTest, EmptyCellsStopTheScanWhenTheyTouchTheRoadAcrossIt) {
    auto t = makeTower(3);
    road(*t, Coordinates(1, 3, 0), 1);
    TowerGenerator g(*t);
    const Coordinates from(1, 3, 0);
    // Nothing is laid yet except the origin, so the empty target touches no road.
    EXPECT_FALSE(g.CheckShortcutWay(from, Coordinates(1, 3, 2), false).Road);
    road(*t, Coordinates(1, 2, 2), 5);  // beside the scan line on the floor
    EXPECT_TRUE(g.CheckShortcutWay(from, Coordinates(1, 3, 2), false).Road);
    road(*t, Coordinates(2, 3, 4), 5);  // above the scan line
    EXPECT_TRUE(g.CheckShortcutWay(from, Coordinates(1, 3, 4), false).Road);
    road(*t, Coordinates(1, 3, 5), 5);  // ahead on the line: not "touching"
    // The answer is for the given target, not for the cells passed on the way. The line to z = 6
    // also crosses z = 2 and z = 4, which touched roads in the calls above, and still gets false.
    EXPECT_FALSE(g.CheckShortcutWay(from, Coordinates(1, 3, 6), false).Road);
}

// Builds a candidate by hand with both flags already true, so that setForbiddenArea is tested
// without a scan before it. Numbers 1 and 9 give a WayLong of 8, which is stored in the way and
// again as the first member of the wrapper. mode is true for a correct-way segment and false for a
// false-road one.
ShortcutWayTemp candidate(const Coordinates& from, const Coordinates& to, int numFrom, int numTo, bool mode) {
    ShortcutWay way{true, true, std::abs(numTo - numFrom), from, to, numFrom, numTo};
    return ShortcutWayTemp{way.WayLong, way, mode};
}

TEST(SetForbiddenAreaTest, PlacesAPlatformWithItsMachineAndForbiddenBoxes) {
    auto t = makeTower(1);
    // Both ends share floor 0 and x 1, so the line is the five cells z 1 to 5, of which the three
    // inner ones are empty.
    const Coordinates from(0, 1, 1), to(0, 1, 5);
    road(*t, from, 1);
    road(*t, to, 9);
    // The generator is a temporary object. Its results are read from the tower it was given, which
    // outlives it.
    ASSERT_TRUE(TowerGenerator(*t).setForbiddenArea(candidate(from, to, 1, 9, false)));
    ASSERT_EQ(t->ShortcutWays.size(), 1u);
    EXPECT_EQ(t->ShortcutWays[0].To, to);
    const Function& f = t->at(from).SpecialFunction;
    const Function& e = t->at(to).SpecialFunction;
    EXPECT_TRUE(f.ShortSTARTplatform);
    EXPECT_EQ(f.ShortENDCoordinatesPlatform, to);
    EXPECT_TRUE(e.ShortENDPlatform);
    EXPECT_EQ(e.ShortSTARTCoordinatesPlatform, from);
    // Two ends on one floor make a platform. The elevator flags are kept for ends on different
    // floors.
    EXPECT_FALSE(f.ShortSTARTelevator);
    // The whole line becomes SHORT and transit, while Road stays 1 at the two ends and 0 between
    // them. Code that looks at Road alone does not see the inner cells of a shortcut.
    for (int z = 1; z <= 5; ++z) {
        EXPECT_TRUE(t->at(Coordinates(0, 1, z)).SpecialFunction.SHORT) << z;
        EXPECT_TRUE(t->at(Coordinates(0, 1, z)).isTransit) << z;
        EXPECT_EQ(t->at(Coordinates(0, 1, z)).Road, z == 1 || z == 5 ? 1 : 0) << "no cell's Road changes";
    }
    // Each end gets a box that reaches one cell out, also diagonally: (0, 0, 0) is a corner next
    // to the start at x 1, z 1, and (0, 2, 6) one next to the end at x 1, z 5. The middle cell z =
    // 3 lies outside both boxes.
    EXPECT_TRUE(t->at(Coordinates(0, 0, 0)).Forbiddenzone);
    EXPECT_TRUE(t->at(Coordinates(0, 2, 6)).Forbiddenzone);
    EXPECT_FALSE(t->at(Coordinates(0, 1, 3)).Forbiddenzone) << "only correct-way segments are forbidden whole";

    ASSERT_EQ(t->HorizontalElevators.size(), 1u);
    const ElevatorControl& platform = *t->HorizontalElevators[0];
    // The stop list holds the end at index 0 and the start at index 1. These two indices must
    // agree with the two coordinates below: the machine's own record is at the end, its default
    // position at the start.
    EXPECT_EQ(platform.thisNrInElevatorStops, 0);
    EXPECT_EQ(platform.defaultNrInElevatorStops, 1);
    EXPECT_EQ(*platform.ElevatorControlCoordinates, to);
    EXPECT_EQ(*platform.DefaultPositionCoordinates, from);
    ASSERT_EQ(platform.ElevatorStops->size(), 2u);
    const ElevatorStop& atEnd = *(*platform.ElevatorStops)[0];
    const ElevatorStop& atStart = *(*platform.ElevatorStops)[1];
    EXPECT_EQ(atEnd.elevatorType, "PLATFORMend");
    EXPECT_EQ(atStart.elevatorType, "PLATFORMstart");
    EXPECT_EQ(*atStart.coordinates, from);
    EXPECT_EQ(atStart.floorNr, 0);
    EXPECT_FALSE(atEnd.up || atEnd.down);
    EXPECT_EQ(*atEnd.coordinates, to);
    // This compares pointers, not values. Both sides hold the same coordinates, but a write
    // through one must not move the other.
    EXPECT_NE(atEnd.coordinates, platform.ElevatorControlCoordinates) << "the stop and the record hold separate copies";
    EXPECT_NE(atStart.coordinates, platform.DefaultPositionCoordinates);
}

// The same line as in the platform test, but with falling numbers and mode true. Since z = 3 is
// outside the boxes around the ends, it can be forbidden here only because the whole segment is.
TEST(SetForbiddenAreaTest, CorrectWaySegmentIsForbiddenWhole) {
    auto t = makeTower(1);
    road(*t, Coordinates(0, 1, 1), 9);
    road(*t, Coordinates(0, 1, 5), 5);
    ASSERT_TRUE(TowerGenerator(*t).setForbiddenArea(candidate(Coordinates(0, 1, 1), Coordinates(0, 1, 5), 9, 5, true)));
    EXPECT_TRUE(t->at(Coordinates(0, 1, 3)).Forbiddenzone);
}

TEST(SetForbiddenAreaTest, RefusesWhatDoesNotFit) {
    struct Case {
        const char* name;
        int floors;
        Coordinates from, to;
        std::vector<Coordinates> roads;
        std::vector<Coordinates> shortCells;
        std::vector<Coordinates> forbidden;
        bool placed;
    };
    // The flat cases use the line z 1 to 5 on floor 0. The shaft cases use the column x 3, z 3
    // from floor 0 to floor 3.
    const Coordinates f(0, 1, 1), t5(0, 1, 5);
    const Coordinates low(0, 3, 3), high(3, 3, 3);
    // A SHORT cell refuses the line at z = 1 and z = 3 but not at the greater end z = 5, whereas
    // Forbiddenzone refuses it at either end. A shaft needs a road beside both ends on their own
    // floors: (0, 2, 3) lies beside the lower one and (3, 3, 4) beside the upper one.
    const Case cases[] = {
        {"free line", 1, f, t5, {}, {}, {}, true},
        {"shortcut cell between the ends", 1, f, t5, {}, {Coordinates(0, 1, 3)}, {}, false},
        {"shortcut cell at the lower end", 1, f, t5, {}, {f}, {}, false},
        {"the greater end is not tested", 1, f, t5, {}, {t5}, {}, true},
        {"forbidden start", 1, f, t5, {}, {}, {f}, false},
        {"forbidden end", 1, f, t5, {}, {}, {t5}, false},
        {"shaft without road beside its ends", 4, low, high, {}, {}, {}, false},
        {"shaft with road beside one end only", 4, low, high, {Coordinates(0, 2, 3)}, {}, {}, false},
        {"shaft with road beside both ends", 4, low, high, {Coordinates(0, 2, 3), Coordinates(3, 3, 4)}, {}, {}, true},
    };
    for (const Case& c : cases) {
        // Each case gets a new tower, since a placed shortcut would leave flags that refuse the
        // next one.
        auto t = makeTower(c.floors);
        road(*t, c.from, 1);
        road(*t, c.to, 9);
        for (const auto& r : c.roads) road(*t, r, 4);
        for (const auto& s : c.shortCells) t->at(s).SpecialFunction.SHORT = true;
        for (const auto& s : c.forbidden) t->at(s).Forbiddenzone = true;
        EXPECT_EQ(TowerGenerator(*t).setForbiddenArea(candidate(c.from, c.to, 1, 9, false)), c.placed) << c.name;
        // A refused candidate must leave no record behind.
        EXPECT_EQ(t->ShortcutWays.size(), c.placed ? 1u : 0u) << c.name;
    }
}

// Runs the same shaft upwards and then downwards. The flags and coordinates follow from and to,
// not the lower and upper floor; only a shaft that starts at the top gets the river flags.
TEST(SetForbiddenAreaTest, ElevatorEndsPointAtEachOtherAndDownwardOnesCarryARiver) {
    for (bool downward : {false, true}) {
        auto t = makeTower(4);
        const Coordinates low(0, 3, 3), high(3, 3, 3);
        const Coordinates from = downward ? high : low, to = downward ? low : high;
        road(*t, low, 1);
        road(*t, high, 9);
        // One road beside each end, without which the shaft would be refused.
        road(*t, Coordinates(0, 2, 3), 2);
        road(*t, Coordinates(3, 3, 4), 8);
        ASSERT_TRUE(TowerGenerator(*t).setForbiddenArea(candidate(from, to, 1, 9, false)));
        const Function& s = t->at(from).SpecialFunction;
        const Function& e = t->at(to).SpecialFunction;
        EXPECT_TRUE(s.ShortSTARTelevator);
        EXPECT_EQ(s.ShortENDCoordinatesElevator, to);
        EXPECT_TRUE(e.ShortENDelevator);
        EXPECT_EQ(e.ShortSTARTCoordinatesElevator, from);
        EXPECT_EQ(s.funcRiverStart, downward);
        EXPECT_EQ(e.funcRiverEnd, downward);
        for (int y = 0; y <= 3; ++y) EXPECT_TRUE(t->at(Coordinates(y, 3, 3)).SpecialFunction.SHORT);
        // Only platforms add a machine record here; an elevator shaft leaves the list empty.
        EXPECT_TRUE(t->HorizontalElevators.empty());

        // A second shaft through the same column meets an end flag.
        road(*t, Coordinates(1, 3, 3), 3);
        // The new line covers floors 0 to 2 of the column, which the first shaft has already
        // marked SHORT.
        EXPECT_FALSE(TowerGenerator(*t).setForbiddenArea(candidate(Coordinates(2, 3, 3), low, 1, 9, false)));
    }
}

TEST(AddShortcutWayTest, NoFalseRoadCandidateMeansNoCorrectWayShortcut) {
    auto t = corridor();  // a straight correct way: only correct-way candidates
    TowerGenerator(*t).AddShortcutWay();
    EXPECT_TRUE(t->ShortcutWays.empty());
    // The boxes reach one cell out from the end at x 0 and the start at x 6, so x 0, 1, 5 and 6
    // are covered at z = 1 and x 3 is not. They are laid even though no shortcut is placed.
    for (int x : {0, 1, 5, 6}) EXPECT_TRUE(t->at(Coordinates(0, x, 1)).Forbiddenzone) << "boxes around start and end";
    EXPECT_FALSE(t->at(Coordinates(0, 3, 1)).Forbiddenzone);
}

TEST(AddShortcutWayTest, PlacesAFalseRoadShortcutAcrossEmptyCells) {
    // A U-shaped correct way: z = 0 outwards, z = 6 back; the straight line
    // across x = 3 joins numbers 3 and 15, far apart along the route.
    auto t = makeTower(1);
    // The route gets numbers 0 to 6 along z = 0, 7 to 11 along x = 6, and 12 to 18 on the way
    // back. At z = 6 a cell's number is 18 - x, so a crossing at x saves 18 - 2x: 12 at x 3, 8 at
    // x 5, and only 6 at x 6.
    int n = 0;
    for (int x = 0; x < 7; ++x) road(*t, Coordinates(0, x, 0), n++).CorrectWay = 1;
    for (int z = 1; z < 6; ++z) road(*t, Coordinates(0, 6, z), n++).CorrectWay = 1;
    for (int x = 6; x >= 0; --x) road(*t, Coordinates(0, x, 6), n++).CorrectWay = 1;
    t->End = Coordinates(0, 0, 0);
    t->Start = Coordinates(0, 0, 6);
    TowerGenerator(*t).AddShortcutWay();
    // Must be an ASSERT, because the next line reads the first element.
    ASSERT_FALSE(t->ShortcutWays.empty());
    const ShortcutWay& first = t->ShortcutWays[0];
    EXPECT_EQ(first.From.Z, 0);
    EXPECT_EQ(first.To.Z, 6);
    EXPECT_EQ(first.From.X, first.To.X);
    EXPECT_GE(first.WayLong, 7);
    // A false-road shortcut runs from the smaller number to the greater, the opposite of a
    // correct-way one.
    EXPECT_LT(first.NumFrom, first.NumTo);
    for (int z = 0; z <= 6; ++z) EXPECT_TRUE(t->at(Coordinates(0, first.From.X, z)).SpecialFunction.SHORT);
}

}  // namespace
}  // namespace game
