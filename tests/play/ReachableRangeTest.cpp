// The reachable range on hand-built towers of 7 x floors x 7: marking order
// of the depth-first flood, the number window, elevator stops and ladders,
// platforms seen from their start and from inside their track, the pop
// limit, the machines called to the nearest marked stop, visits, the end,
// the machine buttons and taking a range down.
#include <gtest/gtest.h>

#include <vector>

#include "../construction/HandMachines.h"
#include "../construction/HandTower.h"
#include "play/PlayTerms.h"
#include "play/ReachableRange.h"

namespace game {
namespace {

using testing::machine;
using testing::road;
using testing::shaft;

std::unique_ptr<Tower> tower7(std::int32_t floors) { return testing::emptyTower(floors, 7, 7); }

std::vector<Coordinates> rangeOf(Tower& t, const Coordinates& h) {
    std::vector<Coordinates> activated;
    markRange(t, activated, h);
    return activated;
}

bool contains(const std::vector<Coordinates>& cells, const Coordinates& c) {
    for (const Coordinates& x : cells)
        if (x == c) return true;
    return false;
}

TEST(ReachableRange, MarksInDepthFirstOrderAndTheHeroCellWhenTheFloodPopsIt) {
    auto t = tower7(1);
    const Coordinates h(0, 3, 3);
    road(*t, 0, 3, 3);
    road(*t, 0, 2, 3);  // x - 1: pushed first, popped last
    road(*t, 0, 3, 4);  // z + 1: pushed last, popped first
    road(*t, 0, 3, 5);
    road(*t, 0, 0, 0);  // not connected
    const std::vector<Coordinates> range = rangeOf(*t, h);
    // (3,4) pushes the hero cell back before (3,5); the hero cell then pushes (2,3) once more.
    const std::vector<Coordinates> expected{Coordinates(0, 3, 4), Coordinates(0, 3, 5), h, Coordinates(0, 2, 3)};
    EXPECT_EQ(range, expected);
    for (const Coordinates& c : expected) EXPECT_TRUE(t->at(c).isRangeSet);
    EXPECT_FALSE(t->at(Coordinates(0, 0, 0)).isRangeSet);
}

TEST(ReachableRange, AHeroWithoutTransitNeighboursMarksOnlyItsOwnCell) {
    auto t = tower7(3);
    const Coordinates h(1, 3, 3);
    road(*t, 1, 3, 3);
    road(*t, 1, 5, 3);  // two cells away
    t->TowerMatrix(1, 2, 3).Number = 5;  // numbered but not transit
    EXPECT_EQ(rangeOf(*t, h), std::vector<Coordinates>{h});
}

TEST(ReachableRange, CellsOutsideTheNumberWindowOfTenAreNotMarkedEvenWhenConnected) {
    auto t = tower7(1);
    ASSERT_EQ(numberWindow(*t), 10);
    // A corridor along x whose numbers climb by 4 from the hero's 20 both ways.
    for (int x = 0; x < 7; ++x) road(*t, 0, x, 3, 20 + 4 * (x - 3 < 0 ? 3 - x : x - 3));
    road(*t, 0, 3, 4, 30);  // exactly +10: inside
    road(*t, 0, 3, 2, 9);   // -11: outside
    const std::vector<Coordinates> range = rangeOf(*t, Coordinates(0, 3, 3));
    for (int x : {1, 2, 3, 4, 5}) EXPECT_TRUE(contains(range, Coordinates(0, x, 3))) << x;  // 28, 24, 20
    for (int x : {0, 6}) EXPECT_FALSE(contains(range, Coordinates(0, x, 3))) << x;        // 32
    EXPECT_TRUE(contains(range, Coordinates(0, 3, 4)));
    EXPECT_FALSE(contains(range, Coordinates(0, 3, 2)));
}

// The hero at (1,3,3) on a machine stop or a ladder, or next to one at (1,4,3):
// the cells straight above and below the stop, and one on the floor.
struct StopCase {
    const char* name;
    bool heroOnStop;  // else the stop is the popped neighbour
    bool ladder;
    bool verticalMarked;
};

class StopBlocksSteps : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopBlocksSteps, UpAndDownOnlyThroughALadder) {
    const StopCase& k = GetParam();
    auto t = tower7(3);
    const Coordinates h(1, 3, 3);
    const Coordinates stop = k.heroOnStop ? h : Coordinates(1, 4, 3);
    road(*t, 1, 3, 3);
    road(*t, 1, 4, 3);
    road(*t, 1, 2, 3);
    road(*t, 2, stop.X, stop.Z);
    road(*t, 0, stop.X, stop.Z);
    machine(*t, {Coordinates(2, stop.X, stop.Z), stop, Coordinates(0, stop.X, stop.Z)});
    // Only the middle stop matters here; the others are plain cells.
    t->at(Coordinates(2, stop.X, stop.Z)).ElevatorPanel.reset();
    t->at(Coordinates(0, stop.X, stop.Z)).ElevatorPanel.reset();
    t->at(stop).SpecialFunction.drabina = k.ladder;
    const std::vector<Coordinates> range = rangeOf(*t, h);
    EXPECT_TRUE(contains(range, Coordinates(1, 2, 3)));
    EXPECT_TRUE(contains(range, Coordinates(1, 4, 3)));
    EXPECT_EQ(contains(range, Coordinates(2, stop.X, stop.Z)), k.verticalMarked);
    EXPECT_EQ(contains(range, Coordinates(0, stop.X, stop.Z)), k.verticalMarked);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopBlocksSteps,
                         ::testing::Values(StopCase{"HeroOnElevatorStop", true, false, false},
                                           StopCase{"HeroOnLadder", true, true, true},
                                           StopCase{"ElevatorStopBeside", false, false, false},
                                           StopCase{"LadderBeside", false, true, true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST(ReachableRange, ReachesAcrossStairsAndLaddersAndOntoStopsFromTheirFloor) {
    // Floor 0: hero at (0,1,1); stairs up at (1,1,2); ladder (1,3,2) to (2,3,2);
    // an elevator stop at (2,5,2) with one more stop straight above it.
    auto t = tower7(4);
    road(*t, 0, 1, 1);
    road(*t, 0, 1, 2);
    road(*t, 1, 1, 2);  // above the stairs foot
    road(*t, 1, 2, 2);
    road(*t, 1, 3, 2);
    road(*t, 2, 3, 2);
    road(*t, 2, 4, 2);
    road(*t, 2, 5, 2);
    road(*t, 3, 5, 2);
    ElevatorControlRef ladder = machine(*t, {Coordinates(2, 3, 2), Coordinates(1, 3, 2)});
    t->at(Coordinates(2, 3, 2)).SpecialFunction.drabina = true;
    t->at(Coordinates(1, 3, 2)).SpecialFunction.drabina = true;
    machine(*t, {Coordinates(3, 5, 2), Coordinates(2, 5, 2)});
    const std::vector<Coordinates> range = rangeOf(*t, Coordinates(0, 1, 1));
    for (const Coordinates& c : {Coordinates(0, 1, 2), Coordinates(1, 1, 2), Coordinates(1, 3, 2),
                                 Coordinates(2, 3, 2), Coordinates(2, 5, 2)})
        EXPECT_TRUE(contains(range, c)) << c.Y << "," << c.X << "," << c.Z;
    EXPECT_FALSE(contains(range, Coordinates(3, 5, 2))) << "not up through the elevator stop";
    EXPECT_EQ(range.size(), 9u - 1u);
}

// A platform on floor 0 along x: start (0,1,3), track (0,2..4,3), far end (0,5,3).
void platform(Tower& t) {
    road(t, 0, 0, 3);                                  // before the start
    road(t, 0, 1, 3).SpecialFunction.ShortSTARTplatform = true;
    t.at(Coordinates(0, 1, 3)).SpecialFunction.SHORT = true;
    for (int x = 2; x <= 4; ++x) shaft(t, 0, x, 3);    // plain shortcut cells, unnumbered
    shaft(t, 0, 5, 3).SpecialFunction.ShortENDPlatform = true;
    t.at(Coordinates(0, 5, 3)).Number = 5;
    road(t, 0, 6, 3);                                  // beyond the far end
}

TEST(ReachableRange, APlatformStartReachesTheTrackAndItsFarEndButNothingBeyond) {
    auto t = tower7(1);
    platform(*t);
    const std::vector<Coordinates> range = rangeOf(*t, Coordinates(0, 1, 3));
    for (int x = 0; x <= 5; ++x) EXPECT_TRUE(contains(range, Coordinates(0, x, 3))) << x;
    EXPECT_FALSE(contains(range, Coordinates(0, 6, 3)));
    EXPECT_EQ(range.size(), 6u);
}

TEST(ReachableRange, InsideATrackOnlyTrackCellsAndThePlatformEndsAreMarked) {
    auto t = tower7(1);
    platform(*t);
    road(*t, 0, 3, 4);  // a road cell beside the track, in the window
    MainState main;
    main.tower = std::shared_ptr<Tower>(std::move(t));
    const Coordinates h(0, 3, 3);
    EXPECT_EQ(registerArrival(main, h, false).buttons, MachineButtons::Close);
    EXPECT_TRUE(main.HEROonShortForHint);
    const std::vector<Coordinates> range = rangeOf(*main.tower, h);
    for (int x = 1; x <= 5; ++x) EXPECT_TRUE(contains(range, Coordinates(0, x, 3))) << x;
    for (const Coordinates& c : {Coordinates(0, 0, 3), Coordinates(0, 6, 3), Coordinates(0, 3, 4)})
        EXPECT_FALSE(contains(range, c)) << c.X << "," << c.Z;
    EXPECT_FALSE(registerArrival(main, Coordinates(0, 1, 3), false).endReached);
    EXPECT_FALSE(main.HEROonShortForHint) << "a platform's start is not inside the track";
}

// A corridor through every floor: on even floors a snake over the rows z = 0,
// 2, 4, 6 joined at alternate ends, on odd floors the single cell that joins
// one snake's end to the next one's start; no two cells touch but neighbours
// along it, so the flood pops each cell once.
std::vector<Coordinates> snakeCorridor(std::size_t length) {
    std::vector<Coordinates> floorPath;
    for (int row = 0; row < 4; ++row) {
        const int z = 2 * row;
        for (int i = 0; i < 7; ++i) floorPath.emplace_back(0, row % 2 == 0 ? i : 6 - i, z);
        if (row < 3) floorPath.emplace_back(0, row % 2 == 0 ? 6 : 0, z + 1);
    }
    std::vector<Coordinates> path;
    for (int y = 0; path.size() < length; y += 2) {
        const bool reversed = (y / 2) % 2 == 1;
        for (std::size_t i = 0; i < floorPath.size() && path.size() < length; ++i) {
            const Coordinates& c = floorPath[reversed ? floorPath.size() - 1 - i : i];
            path.emplace_back(y, c.X, c.Z);
        }
        if (path.size() < length) path.emplace_back(y + 1, path.back().X, path.back().Z);
    }
    return path;
}

TEST(ReachableRange, TheFloodStopsAfterTenThousandPopsLeavingStackedCellsUnmarked) {
    // The hero at one end: the flood pops the other cells in corridor order and the hero cell last.
    for (const std::size_t length : {std::size_t(RangeFloodPopLimit) + 1, std::size_t(RangeFloodPopLimit) + 2}) {
        const std::vector<Coordinates> corridor = snakeCorridor(length);
        auto t = tower7(corridor.back().Y + 1);
        for (const Coordinates& c : corridor) road(*t, c.Y, c.X, c.Z);
        const std::vector<Coordinates> range = rangeOf(*t, corridor.front());
        EXPECT_EQ(range.size(), std::size_t(RangeFloodPopLimit) + 1) << length;
        EXPECT_TRUE(t->at(corridor.front()).isRangeSet) << "the hero cell is marked after the flood";
        EXPECT_TRUE(t->at(corridor[std::size_t(RangeFloodPopLimit)]).isRangeSet);
        EXPECT_EQ(t->at(corridor.back()).isRangeSet, length == std::size_t(RangeFloodPopLimit) + 1) << length;
    }
}

// A machine of stops at floors 5, 4, 2, 1 in column (3,3), default stop the first.
struct MachineFixture : ::testing::Test {
    std::unique_ptr<Tower> t = tower7(6);
    ElevatorControlRef m = machine(*t, {Coordinates(5, 3, 3), Coordinates(4, 3, 3), Coordinates(2, 3, 3),
                                        Coordinates(1, 3, 3)});
    ElevatorControl& called() { return *defaultStopControl(*t, *m); }
};

TEST_F(MachineFixture, EachMachineIsCalledToItsMarkedStopNearestTheHeroFloorTiesToTheLater) {
    struct Case {
        std::vector<int> markedFloors;
        int heroFloor;
        int calledTo;
    };
    const std::vector<Case> cases{
        {{1, 5}, 4, 5},        // nearest
        {{5, 1}, 4, 5},        // order does not matter when one is nearer
        {{4, 2}, 3, 2},        // a tie goes to the later
        {{2, 4}, 3, 4},
        {{2}, 5, 2},           // the only one, however far
    };
    for (const Case& k : cases) {
        std::vector<Coordinates> activated{Coordinates(k.heroFloor, 0, 0)};
        for (int y : k.markedFloors) activated.emplace_back(y, 3, 3);
        called().isstopY = false;
        called().stopY = 0;
        callMachinesInRange(*t, activated, Coordinates(k.heroFloor, 0, 0));
        EXPECT_TRUE(called().isstopY);
        EXPECT_EQ(called().stopY, k.calledTo) << "hero floor " << k.heroFloor;
    }
}

TEST_F(MachineFixture, AMagnetsOwnStopNeverCallsTheCabin) {
    (*m->ElevatorStops)[0]->elevatorType = "MAGNES";
    callMachinesInRange(*t, {Coordinates(5, 3, 3)}, Coordinates(5, 3, 3));
    EXPECT_FALSE(called().isstopY);
    callMachinesInRange(*t, {Coordinates(5, 3, 3), Coordinates(1, 3, 3)}, Coordinates(5, 3, 3));
    EXPECT_TRUE(called().isstopY);
    EXPECT_EQ(called().stopY, 1);
}

TEST_F(MachineFixture, TakingTheRangeDownClearsFlagsAndCallsAndAnswersTheBuiltMarkers) {
    road(*t, 4, 3, 3);
    road(*t, 4, 2, 3);
    t->at(Coordinates(4, 3, 3)).range = 11;
    t->at(Coordinates(4, 2, 3)).range = 12;
    t->at(Coordinates(4, 2, 3)).draw = false;  // not built: its marker is left alone
    std::vector<Coordinates> activated = rangeOf(*t, Coordinates(4, 2, 3));
    ASSERT_EQ(activated, (std::vector<Coordinates>{Coordinates(4, 3, 3), Coordinates(4, 2, 3)}));
    EXPECT_EQ(rangeMarkersOf(*t, activated), std::vector<SceneHandle>{11});
    callMachinesInRange(*t, activated, Coordinates(4, 2, 3));
    ASSERT_TRUE(called().isstopY);
    EXPECT_EQ(called().stopY, 4);
    EXPECT_EQ(clearRange(*t, activated), std::vector<SceneHandle>{11});
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(called().isstopY);
    EXPECT_EQ(called().stopY, 0);
    for (const Coordinates& c : {Coordinates(4, 3, 3), Coordinates(4, 2, 3)}) EXPECT_FALSE(t->at(c).isRangeSet);
}

struct Visits : ::testing::Test {
    MainState main;
    Coordinates here{1, 2, 2};
    void SetUp() override {
        main.tower = std::shared_ptr<Tower>(tower7(3));
        road(*main.tower, 1, 2, 2);
    }
};

TEST_F(Visits, ATargetPointIsVisitedOnceAndASecondArrivalChangesNothing) {
    main.tower->topTargetPoints.emplace_back(shareCopy(Coordinates(0, 0, 0)));
    main.tower->topTargetPoints.emplace_back(shareCopy(here));
    main.tower->topSpecialPoints.emplace_back(shareCopy(here));
    EXPECT_EQ(registerArrival(main, here, true).visited, VisitedPoint::Target);
    EXPECT_TRUE(main.tower->topTargetPoints[1].iWasHere);
    EXPECT_FALSE(main.tower->topTargetPoints[0].iWasHere);
    EXPECT_FALSE(main.tower->topSpecialPoints[0].iWasHere) << "specials only when no target matched";
    EXPECT_EQ(main.targetsVisited, 1);
    // The gift is gone after the first visit.
    EXPECT_EQ(registerArrival(main, here, false).visited, VisitedPoint::None);
    EXPECT_EQ(main.targetsVisited, 1);
    EXPECT_EQ(main.specialsVisited, 0);
}

TEST_F(Visits, ASpecialPointCountsWhenNoTargetPointMatches) {
    main.tower->topTargetPoints.emplace_back(shareCopy(here));
    main.tower->topTargetPoints.back().iWasHere = true;
    main.tower->topSpecialPoints.emplace_back(shareCopy(here));
    EXPECT_EQ(registerArrival(main, here, true).visited, VisitedPoint::Special);
    EXPECT_EQ(main.specialsVisited, 1);
    EXPECT_EQ(main.targetsVisited, 0);
}

TEST_F(Visits, TheEndAndTheMachineButtonsOfTheArrivalCell) {
    EXPECT_FALSE(registerArrival(main, here, false).endReached);
    main.tower->at(here).SpecialFunction.END = true;
    EXPECT_TRUE(registerArrival(main, here, false).endReached);
    EXPECT_EQ(registerArrival(main, here, false).buttons, MachineButtons::Close);
    machine(*main.tower, {here, Coordinates(0, 2, 2)});
    EXPECT_EQ(registerArrival(main, here, false).buttons, MachineButtons::Set);
    main.tower->at(here).SpecialFunction.drabina = true;
    EXPECT_EQ(registerArrival(main, here, false).buttons, MachineButtons::Close);
    EXPECT_EQ(registerArrival(main, Coordinates(7, 0, 0), true).visited, VisitedPoint::None) << "outside the tower";
}

}  // namespace
}  // namespace game
