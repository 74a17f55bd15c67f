// The level builder's drawing rules without a scene: the start's floor
// range and the window that follows the hero (including the measures that
// must not divide by zero or overflow), group floors and pieces, the cells
// a range draws with machines whole at its edges, which pieces a cell
// places, the marker templates, plant slots with their fallback, and
// forgetting a gone scene's objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "HandMachines.h"
#include "HandTower.h"
#include "construction/FloorPlan.h"

namespace game {
namespace {

using testing::emptyTower;
using testing::machine;

// Turns a cell into a plain tuple, floor first, so cells can be kept in ordered sets and compared
// in readable expectations.
std::tuple<int, int, int> yxz(const Coordinates& c) { return {c.Y, c.X, c.Z}; }

// The range runs from the hero's floor minus a group to the hero's floor plus a group, end
// excluded, and is cut to the tower. Hero 25 with groups of 10 gives 15 to 35, cut to 30; a group
// size of 0 gives the empty range 5 to 5.
TEST(FloorRanges, TheStartDrawsAGroupsWorthOfFloorsAroundTheHero) {
    struct Case {
        std::int32_t hero, perGroup, floors;
        FloorRange expected;
    };
    for (const Case& c : {Case{3, 10, 30, {0, 13}}, Case{25, 10, 30, {15, 30}}, Case{0, 10, 1, {0, 1}},
                          Case{12, 10, 30, {2, 22}}, Case{5, 0, 30, {5, 5}}})
        EXPECT_EQ(startFloorRange(c.hero, c.perGroup, c.floors), c.expected) << c.hero << " of " << c.floors;
}

// Arguments are the screen width in pixels, the pixels one unit takes up, and the reach to fall
// back on when that measure is unusable.
TEST(FloorRanges, TheWindowReachesHalfTheScreenPlusSixAndSurvivesBadMeasures) {
    EXPECT_EQ(windowReach(1920, 80.0f, 10), 18);  // 960 / 80 + 6
    EXPECT_EQ(windowReach(1921, 80.0f, 10), 18);  // half the screen in whole pixels
    // 960 / 70 is about 13.71, and with 6 added 19.71. The fraction is dropped at the end.
    EXPECT_EQ(windowReach(1920, 70.0f, 10), 19);  // 13.7 + 6, rounded down
    EXPECT_EQ(windowReach(0, 80.0f, 10), 6);
    // No camera measure: the start's reach instead of a division by zero.
    EXPECT_EQ(windowReach(1920, 0.0f, 10), 10);
    EXPECT_EQ(windowReach(0, 0.0f, 10), 10);
    EXPECT_EQ(windowReach(1920, -3.0f, 10), 10);
    EXPECT_EQ(windowReach(1920, std::numeric_limits<float>::quiet_NaN(), 10), 10);
    // Dividing by infinity would give 0 and a reach of 6 without any error, so an infinite measure
    // has to be caught explicitly to get the fallback of 10.
    EXPECT_EQ(windowReach(1920, std::numeric_limits<float>::infinity(), 10), 10);
    // A tiny measure gives a huge reach, clamped before it becomes an int.
    EXPECT_EQ(windowReach(1920, 1e-30f, 10), 1 << 30);
}

// The reach is 18 in all of these cases. Height 20.3 is floor 20, giving 2 to 38, cut to 30.
// Height -5.5 is rounded down to -6, so the window ends at 12; cutting off the fraction would give
// 13. A height that is not a number counts as floor 0.
TEST(FloorRanges, TheWindowFollowsTheHeroesFloorWithinTheTower) {
    struct Case {
        float heroHeight;
        FloorRange expected;
    };
    for (const Case& c : {Case{20.3f, {2, 30}}, Case{3.8f, {0, 21}}, Case{-5.5f, {0, 12}}, Case{29.0f, {11, 30}},
                          Case{std::numeric_limits<float>::quiet_NaN(), {0, 18}}})
        EXPECT_EQ(floorWindow(c.heroHeight, 1920, 80.0f, 10, 30), c.expected) << c.heroHeight;
    // Far above the tower: an empty window, no overflow.
    EXPECT_TRUE(floorWindow(1e30f, 1920, 80.0f, 10, 30).empty());
    // Rounds towards minus infinity, not towards zero. The limits are applied before the
    // conversion, since converting an out-of-range double to an int is undefined.
    EXPECT_EQ(floorToIntClamped(-0.5, -10, 10), -1);
    EXPECT_EQ(floorToIntClamped(1e300, -10, 10), 10);
    EXPECT_EQ(floorToIntClamped(-std::numeric_limits<double>::infinity(), -10, 10), -10);
}

// The first range is what is already drawn, the second the window. The result holds what sticks
// out below, then what sticks out above, so a window on both sides gives two ranges in that order.
TEST(FloorRanges, OnlyThePartsOfTheWindowOutsideTheDrawnRangeAreDrawn) {
    EXPECT_EQ(floorsToAdd({0, 13}, {2, 30}), (std::vector<FloorRange>{{13, 30}}));
    EXPECT_EQ(floorsToAdd({10, 20}, {4, 25}), (std::vector<FloorRange>{{4, 10}, {20, 25}}));
    EXPECT_TRUE(floorsToAdd({0, 13}, {0, 13}).empty());
    EXPECT_TRUE(floorsToAdd({0, 13}, {3, 8}).empty());
}

// Works from one flag per floor instead of one range, so it can also find gaps in the middle. With
// floors 10 to 19 placed, the window 5 to 25 leaves 5 to 10 and 20 to 25.
TEST(FloorRanges, OnlyTheWindowsFloorsNotPlacedArePlaced) {
    std::vector<bool> placed(30, false);
    for (int j = 10; j < 20; ++j) placed[std::size_t(j)] = true;
    EXPECT_EQ(unplacedFloors({5, 25}, placed), (std::vector<FloorRange>{{5, 10}, {20, 25}}));
    EXPECT_TRUE(unplacedFloors({12, 18}, placed).empty());
    placed[15] = false;  // a floor released inside what is placed
    EXPECT_EQ(unplacedFloors({12, 18}, placed), (std::vector<FloorRange>{{15, 16}}));
    // The flag list is empty here, and floors without a flag count as not placed.
    EXPECT_EQ(unplacedFloors({-3, 2}, {}), (std::vector<FloorRange>{{0, 2}})) << "below the tower, nothing";
}

TEST(FloorRelease, OnlyCellsThatLookTheSameWhenPlacedAgainMayGo) {
    // Builds a cell from piece names; the flag tells whether the piece hangs under a parent object
    // or stands on its own.
    const auto cell = [](std::vector<std::pair<std::string, bool>> pieces) {
        Field f;
        for (const auto& [name, underParent] : pieces)
            f.ObjectsToDraw.emplace_back(name, 0.0f, 0.0f, 0.0f,
                                         underParent ? std::optional<std::string>("CLICABLEarea") : std::nullopt);
        return f;
    };
    EXPECT_TRUE(releasableCell(cell({{"flatGround", false}, {"Gift", false}})));
    EXPECT_TRUE(releasableCell(cell({{"Stairs", false}, {"Water", false}, {"WaterEffect", false}})));
    EXPECT_FALSE(releasableCell(cell({{"ElevatorPlatform", true}}))) << "a cabin keeps its ride";
    EXPECT_FALSE(releasableCell(cell({{"Zapadnia", false}}))) << "a trapdoor keeps its swing";
    EXPECT_FALSE(releasableCell(cell({{"Magnes", false}}))) << "a magnet keeps its state";
    // The only piece is ground, which passes in an ordinary cell above, so it is the START flag
    // alone that keeps this cell.
    Field start = cell({{"flatGround", false}});
    start.SpecialFunction.START = true;
    EXPECT_FALSE(releasableCell(start));
    Field inRange = cell({{"flatGround", false}});
    inRange.isRangeSet = true;
    EXPECT_FALSE(releasableCell(inRange)) << "its range marker shows";
}

// Each stop's cell maps to the floors of its whole machine, from the lowest stop to one past the
// highest: stops on 12, 7 and 3 all give 3 to 13. A stop's floor can therefore be judged by the
// full reach of its machine.
TEST(FloorRelease, AMachinesCellsKnowTheFloorsTheirMachineReaches) {
    auto t = emptyTower(20, 3, 3);
    machine(*t, {Coordinates(12, 1, 1), Coordinates(7, 1, 1), Coordinates(3, 1, 1)});
    const auto spans = machineSpans(*t);
    for (const std::int32_t floor : {12, 7, 3}) {
        const auto it = spans.find(cellIndex(*t, Coordinates(floor, 1, 1)));
        ASSERT_NE(it, spans.end()) << "stop on floor " << floor;
        EXPECT_EQ(it->second, (FloorRange{3, 13}));
    }
    EXPECT_EQ(spans.count(cellIndex(*t, Coordinates(5, 1, 1))), 0u) << "the shaft between stops holds no cell";
    EXPECT_EQ(machineViewFloors({3, 13}), (FloorRange{2, 13})) << "drawn from a floor below to one above";
}

TEST(FloorGroups, GroupsAreTenFloorsCutAtTheTopAndOneEmptyGroupWithoutAFloorCount) {
    EXPECT_EQ(groupOf(19, 10), 1);
    EXPECT_EQ(groupOf(20, 10), 2);
    // A group size of 0 must not be divided by; everything then belongs to group 0, whose floor
    // range is empty.
    EXPECT_EQ(groupOf(7, 0), 0);
    EXPECT_EQ(groupFloors(1, 10, 30), (FloorRange{10, 20}));
    // Group 1 would cover floors 10 to 20, but a tower of 12 floors ends it at 12.
    EXPECT_EQ(groupFloors(1, 10, 12), (FloorRange{10, 12}));
    EXPECT_TRUE(groupFloors(0, 0, 30).empty());
}

// Group 1 of a 12-floor tower covers floors 10 and 11. Pieces come out by floor, then X, then Z,
// and within a cell in the order they are listed.
TEST(FloorGroups, AGroupGathersBricksAndTheStaticPiecesOfEveryCellItsStartAndEndIncluded) {
    auto t = emptyTower(12);
    Field& brick = t->TowerMatrix(10, 0, 0);
    brick.SpecialFunction.BRICK = true;
    brick.ObjectsToDraw.emplace_back("cube", 0.0f, 0.0f, 0.0f, std::nullopt);
    Field& point = t->TowerMatrix(11, 1, 1);
    // The gift is left out, while the repeated ground piece stays in twice: duplicates are not
    // merged away.
    for (const char* name : {"flatGround", "Gift", "flatGround"})
        point.ObjectsToDraw.emplace_back(name, 0.0f, 0.0f, 0.0f, std::nullopt);
    Field& start = t->TowerMatrix(10, 2, 2);
    start.SpecialFunction.START = true;
    start.ObjectsToDraw.emplace_back("flatGround", 0.0f, 0.0f, 0.0f, std::nullopt);
    Field& ladder = t->TowerMatrix(10, 3, 3);
    ladder.ObjectsToDraw.emplace_back("Drabina", 0.0f, 90.0f, 0.0f, std::nullopt);
    Field& water = t->TowerMatrix(11, 4, 4);
    // Of these five only WaterStart and Basen have a group template, so the other three are
    // missing from the expected list.
    for (const char* name : {"WaterStart", "WaterOnly", "Water", "WaterInBasen", "Basen"})
        water.ObjectsToDraw.emplace_back(name, 0.0f, 180.0f, 0.0f, std::nullopt);
    t->TowerMatrix(3, 0, 0).ObjectsToDraw.emplace_back("flatGround", 0.0f, 0.0f, 0.0f, std::nullopt);  // group 0

    const std::vector<GroupPiece> pieces = groupPieces(*t, 1, 10);
    std::vector<std::tuple<GroupTemplate, bool, std::tuple<int, int, int>, float>> got;
    for (const GroupPiece& p : pieces) got.emplace_back(p.shape, p.brick, yxz(p.cell), p.rotation.y);
    using G = GroupTemplate;
    const decltype(got) expected{
        {G::Cube, true, {10, 0, 0}, 0.0f},          {G::flatGround, false, {10, 2, 2}, 0.0f},
        {G::drabina, false, {10, 3, 3}, 90.0f},     {G::flatGround, false, {11, 1, 1}, 0.0f},
        {G::flatGround, false, {11, 1, 1}, 0.0f},   {G::WaterStart, false, {11, 4, 4}, 180.0f},
        {G::Basen, false, {11, 4, 4}, 180.0f},
    };
    EXPECT_EQ(got, expected);
}

// Names must match exactly, including case: "Drabina" has a template but "drabina" falls back to
// Cube, and "WaterStartClean" is not taken for WaterStart. As Cube is also the fallback, "cube"
// itself does not count as a grouped name; bricks enter a group through their BRICK flag.
TEST(FloorGroups, SwitchGameObjectNamesTheNineGroupedTemplatesAndCubeForAnythingElse) {
    using G = GroupTemplate;
    const std::vector<std::pair<const char*, G>> cases{
        {"Arrow", G::Arrow},
        {"Stairs", G::Stairs},
        {"StairsAngular", G::StairsAngular},
        {"RewerseStairsAngular", G::RewerseStairsAngular},
        {"Drabina", G::drabina},
        {"MagnesPsymbol", G::MagnesPsymbol},
        {"Basen", G::Basen},
        {"flatGround", G::flatGround},
        {"WaterStart", G::WaterStart},
        {"cube", G::Cube},
        {"Gift", G::Cube},
        {"drabina", G::Cube},
        {"", G::Cube},
        {"WaterStartClean", G::Cube}};
    for (const auto& [name, shape] : cases) {
        EXPECT_EQ(switchTemplate(name), shape) << name;
        EXPECT_EQ(goesIntoGroup(name), shape != G::Cube) << name;
    }
}

// A range lists each cell on its floors. A machine with a stop on the range's first or last floor
// and another stop outside is listed whole, so that it is not drawn in part.
TEST(CellsToDraw, ARangeDrawsItsFloorsAndWholeMachinesAtItsEdges) {
    auto t = emptyTower(30);
    machine(*t, {{8, 1, 1}, {4, 1, 1}});    // leaves the range at its top floor
    machine(*t, {{12, 3, 3}, {0, 3, 3}});   // leaves it at its bottom floor
    machine(*t, {{3, 2, 2}, {2, 2, 2}});    // inside: drawn floor by floor
    machine(*t, {{15, 0, 4}, {10, 0, 4}});  // outside
    const std::vector<Coordinates> cells = cellsToDraw(*t, {0, 5});

    std::set<std::tuple<int, int, int>> beyond;
    std::set<std::tuple<int, int, int>> inside;
    // Floors from 5 up lie outside the range, so whatever lands in the second set was brought in
    // by a machine.
    for (const Coordinates& c : cells) (c.Y < 5 ? inside : beyond).insert(yxz(c));
    EXPECT_EQ(inside.size(), 5u * 25u);
    EXPECT_EQ(beyond, (std::set<std::tuple<int, int, int>>{{8, 1, 1}, {12, 3, 3}}));
    // Sets hide repeats, so the plain count is checked too: 125 cells on five floors of 25, plus
    // the stops on floors 8 and 12.
    EXPECT_EQ(cells.size(), 5u * 25u + 2u);  // each edge machine adds its far stop once
    // The edge cell stands for its machine's stops, in stop order, in its place.
    const auto at = std::find(cells.begin(), cells.end(), Coordinates(12, 3, 3));
    ASSERT_NE(at, cells.end());
    EXPECT_EQ(*(at + 1), Coordinates(0, 3, 3));
    EXPECT_EQ(*(at - 1), Coordinates(0, 3, 2));
    // The same range drawn from floor 2: the inner machine is now at the edge.
    const std::vector<Coordinates> upper = cellsToDrawOnFloor(*t, {2, 5}, 2);
    EXPECT_EQ(std::count(upper.begin(), upper.end(), Coordinates(3, 2, 2)), 1);
    EXPECT_TRUE(cellsToDraw(*t, {7, 3}).empty());
    // Floor 0 alone gives 25 cells; the extra one is the stop on floor 12 of the machine that also
    // stops on floor 0.
    EXPECT_EQ(cellsToDraw(*t, {-4, 1}).size(), 25u + 1u);  // clamped to floor 0
}

// The stop list is empty, so replacing the cell by its machine's stops would make it vanish. It
// has to remain in the list exactly once.
TEST(CellsToDraw, AMachineWithoutUsableStopsStillDrawsItsOwnCell) {
    auto t = emptyTower(3);
    t->TowerMatrix(0, 1, 1).ElevatorPanel =
        std::make_shared<ElevatorControl>(0, nullptr, std::make_shared<ElevatorStopList>(), 0, nullptr);
    const std::vector<Coordinates> cells = cellsToDraw(*t, {0, 1});
    EXPECT_EQ(std::count(cells.begin(), cells.end(), Coordinates(0, 1, 1)), 1);
}

// The flag says whether the cell is a start or an end. In other cells these pieces are not placed
// singly, while in a start or end cell they are.
TEST(CellPieces, PlainCellsLeaveStaticAndWaterPiecesAloneStartAndEndCellsPlaceEverything) {
    for (const char* name : {"flatGround", "Drabina", "RewerseStairsAngular", "Stairs", "StairsAngular", "Arrow",
                             "WaterStart", "WaterStartClean", "MagnesPsymbol", "WaterInBasen", "WaterOnly", "Water",
                             "Basen"}) {
        EXPECT_FALSE(placedOnItsOwn(name, false)) << name;
        EXPECT_TRUE(placedOnItsOwn(name, true)) << name;
    }
    // Several of these begin like a name from the list above, such as Drabina4ways or
    // BasenZapadnia, and must still be placed, so a match on the beginning of the name would be
    // wrong.
    for (const char* name : {"cube", "Gift", "GiftSpecial", "ElevatorPlatform", "ElevatorKlatka", "BasenZapadnia",
                             "Zapadnia", "Magnes", "WaterEffect", "Drabina4ways", "Stop"})
        EXPECT_TRUE(placedOnItsOwn(name, false)) << name;

    EXPECT_FALSE(mayCarryHint("Gift"));
    EXPECT_FALSE(mayCarryHint("GiftSpecial"));
    EXPECT_TRUE(mayCarryHint("flatGround"));
    EXPECT_TRUE(mayCarryHint("Stop"));

    Field plain;
    EXPECT_FALSE(cellPlacesPieces(plain));
    plain.ObjectsToDraw.emplace_back("Water", 0.0f, 0.0f, 0.0f, std::nullopt);
    // This asks only whether the cell lists any piece. Water counts, although it is not placed on
    // its own in a plain cell.
    EXPECT_TRUE(cellPlacesPieces(plain));
}

// The result is optional and is checked before it is read. With ladders turned by 90 and then -90
// the later one wins, and a cell without a ladder gives no turn.
TEST(CellPieces, TheRangeMarkerTakesTheLastLadderTurnOfAPlainCell) {
    Field f;
    f.ObjectsToDraw.emplace_back("Drabina", 0.0f, 90.0f, 0.0f, std::nullopt);
    f.ObjectsToDraw.emplace_back("Drabina", 0.0f, -90.0f, 0.0f, std::nullopt);
    ASSERT_TRUE(ladderTurn(f));
    EXPECT_EQ(ladderTurn(f)->y, -90.0f);
    f.SpecialFunction.START = true;  // placed there, not left to the group
    EXPECT_FALSE(ladderTurn(f));
    EXPECT_FALSE(ladderTurn(Field{}));
}

TEST(Markers, StairsLaddersAndPlainCellsGetTheirOwnMarkers) {
    auto t = emptyTower(10);
    // Puts a ladder on floor y and opens the cells above and below as asked. Z changes with the
    // floor, so ladders on neighbouring floors stand in different columns; floors 5 and 8 share
    // one, but the cells they open do not meet.
    auto ladderAt = [&](std::int32_t y, bool above, bool below) {
        const Coordinates c(y, 1, 1 + (y % 3));
        t->at(c).isTransit = true;
        t->at(c).SpecialFunction.drabina = true;
        if (above) t->TowerMatrix(y + 1, c.X, c.Z).isTransit = true;
        if (below) t->TowerMatrix(y - 1, c.X, c.Z).isTransit = true;
        return c;
    };
    struct Case {
        Coordinates cell;
        std::string_view name;
        bool turned;
    };
    const Coordinates stair(2, 3, 3);
    t->at(stair).SpecialFunction.isStairs = true;
    t->at(stair).SpecialFunction.drabina = true;  // stairs decide first
    const Coordinates plain(2, 4, 4);
    // Building this list also changes the tower, as each ladderAt call sets cells. All of them are
    // in place before the first marker is chosen. A ladder open both ways gets the ladder marker,
    // one open only upwards the stairs marker.
    const std::vector<Case> cases{
        {stair, "inRangeStairs", false},
        {ladderAt(3, true, true), "inRangeDrabina", true},
        {ladderAt(4, false, true), "inRange", false},  // ladder top
        {ladderAt(8, true, true), "inRange", false},   // one of the two highest floors
        {ladderAt(5, true, false), "inRangeStairs", false},
        {plain, "inRange", false},
    };
    for (const Case& c : cases) {
        const MarkerChoice got = rangeMarkerFor(*t, c.cell);
        EXPECT_EQ(got.name, c.name) << c.cell.Y;
        // Only the ladder marker takes over the ladder's turn; the others keep their own
        // direction.
        EXPECT_EQ(got.turnedLikeLadder, c.turned) << c.cell.Y;
    }
    const Coordinates top(9, 0, 0);
    t->at(top).SpecialFunction.drabina = true;
    EXPECT_EQ(rangeMarkerFor(*t, top).name, "inRange");  // no floor above
    EXPECT_EQ(hintMarkerFor(t->at(stair)), "hintStairs1");
    EXPECT_EQ(hintMarkerFor(t->at(plain)), "hint1");
    Field f;
    EXPECT_FALSE(getsMarkers(f));
    f.isTransit = true;
    // A cell needs both flags, isTransit and draw. The default of draw is true, so setting
    // isTransit is enough here.
    EXPECT_TRUE(getsMarkers(f));
    f.draw = false;
    EXPECT_FALSE(getsMarkers(f));
}

// Entries 1 and 2 name the same cell. Marking the later one as visited changes nothing, since the
// search stops at the first match. A cell that is not listed counts as not visited.
TEST(Points, TheFirstPointListedAtACellDecidesWhetherItWasVisited) {
    const Coordinates here(1, 2, 3);
    std::vector<TopPoint> points{TopPoint(shareCopy(Coordinates(0, 0, 0))), TopPoint(shareCopy(here)),
                                 TopPoint(shareCopy(here))};
    points[2].iWasHere = true;
    EXPECT_FALSE(firstPointHereVisited(points, here));
    points[1].iWasHere = true;
    EXPECT_TRUE(firstPointHereVisited(points, here));
    EXPECT_FALSE(firstPointHereVisited(points, Coordinates(4, 4, 4)));
}

// List 0 is read as list 1, the flowers. List 1 has 17 entries, so number 16 is the last valid one
// and 17 falls back to entry 0 of list 1, as does a negative number or an unknown list.
TEST(PlantSlots, AChoiceNamingNoEntryFallsBackToTheFirstFlower) {
    const PlantListSizes sizes = sizesOf(setLists());
    struct Case {
        std::int32_t matrix, nr;
        PlantSlot expected;
    };
    for (const Case& c : {Case{0, 3, {1, 3}}, Case{1, 16, {1, 16}}, Case{5, 10, {5, 10}}, Case{2, 10, {2, 10}},
                          Case{1, 17, {1, 0}}, Case{5, 11, {1, 0}}, Case{3, -1, {1, 0}}, Case{7, 0, {1, 0}},
                          Case{-1, -1, {1, 0}}}) {
        const std::optional<PlantSlot> got = plantSlot(c.matrix, c.nr, sizes);
        ASSERT_TRUE(got) << c.matrix << "/" << c.nr;
        EXPECT_EQ(*got, c.expected) << c.matrix << "/" << c.nr;
    }
    // With all lists empty there is no first flower to fall back on either, so the result is
    // nothing.
    EXPECT_FALSE(plantSlot(0, 0, PlantListSizes{}));
    // A missing choice reads as -1, which plantSlot treats as naming no entry and so turns into
    // the first flower.
    EXPECT_EQ(choiceEntry({}, 0), -1);
    EXPECT_EQ(choiceEntry({3}, 1), -1);
    EXPECT_EQ(choiceEntry({2, 4}, 1), 4);
}

// The last argument makes stop 1, on floor 3, the default. Asking from the cell on floor 5 still
// gives that stop. A cell without a machine gives null, and so does a default number beyond the
// three stops.
TEST(Machines, TrapdoorsBelongToTheDefaultStopOfTheMachineAtItsDefaultPosition) {
    auto t = emptyTower(6);
    const ElevatorControlRef lift = machine(*t, {{5, 1, 1}, {3, 1, 1}, {1, 1, 1}}, 1);
    EXPECT_EQ(defaultStop(lift), (*lift->ElevatorStops)[1].get());
    EXPECT_EQ(trapdoorStop(*t, t->TowerMatrix(5, 1, 1)), (*lift->ElevatorStops)[1].get());
    EXPECT_EQ(trapdoorStop(*t, t->TowerMatrix(0, 0, 0)), nullptr);
    lift->defaultNrInElevatorStops = 7;
    EXPECT_EQ(defaultStop(lift), nullptr);
}

TEST(SceneObjects, ATowerThatOutlivedItsSceneForgetsItsObjectsAndDrawsAgain) {
    auto t = emptyTower(4);
    const ElevatorControlRef lift = machine(*t, {{2, 1, 1}, {0, 1, 1}});
    Field& f = t->TowerMatrix(2, 1, 1);
    f.isDrawed = f.isRangeSet = true;
    // Ids are kept in the cell and also in the machine's stops, so clearing the cells alone would
    // leave stale ones behind.
    f.gift = f.range = f.hint = f.flowerObject = f.magnes = 9;
    (*lift->ElevatorStops)[0]->zapadnia = (*lift->ElevatorStops)[0]->ElevatorGameObject = 9;
    t->heroObject = 9;
    forgetSceneObjects(*t);
    EXPECT_FALSE(f.isDrawed || f.isRangeSet);
    // NoSceneObject is zero, so the sum of five cleared ids equals it, while a single leftover 9
    // would show.
    EXPECT_EQ(f.gift + f.range + f.hint + f.flowerObject + f.magnes, NoSceneObject);
    EXPECT_EQ((*lift->ElevatorStops)[0]->zapadnia + (*lift->ElevatorStops)[0]->ElevatorGameObject, NoSceneObject);
    EXPECT_EQ(t->heroObject, NoSceneObject);
}

}  // namespace
}  // namespace game
