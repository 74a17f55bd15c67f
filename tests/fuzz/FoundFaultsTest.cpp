// The rules the fuzzer's finds pointed at, each given the value from a save
// file that once overflowed in it, without the scene: the whole path is in
// LoadPathTest, but there the fault is only met if the automatic player's
// first taps happen to reach it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "construction/Culling.h"
#include "model/Tower.h"
#include "play/HintCounters.h"
#include "play/HintPanel.h"
#include "play/MainState.h"
#include "play/ReachableRange.h"

namespace {

using game::Coordinates;
// Drives game rules with 32-bit integers at the ends of their range, where adding one or taking a
// difference no longer fits the type. Each test builds its own small tower, puts an extreme value
// into a counter, a floor or a cell number, calls one rule and checks the outcome, so no state
// passes between tests. Staying at the limit and wrapping around are both expected results,
// depending on the counter.
constexpr std::int32_t Top = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Bottom = std::numeric_limits<std::int32_t>::min();

std::shared_ptr<game::Tower> smallTower() { return std::make_shared<game::Tower>(3, 3, 3, false, false, 4); }

// One machine in cell (0, 1, 1) whose only stop, its default, is that cell.
game::ElevatorControlRef machineIn(game::Tower& tower, std::int32_t floorNr) {
    const game::CoordinatesRef cell = game::shareCopy(Coordinates(0, 1, 1));
    auto stops = std::make_shared<game::ElevatorStopList>();
    stops->push_back(std::make_shared<game::ElevatorStop>(floorNr, cell, true, false, "ELEVATOR"));
    auto machine = std::make_shared<game::ElevatorControl>(0, cell, stops, 0, cell);
    tower.at(*cell).ElevatorPanel = machine;
    return machine;
}

TEST(FoundFaultsTest, AVisitCounterAtTheTopOfItsRangeStaysThere) {
    game::MainState main;
    main.tower = smallTower();
    const Coordinates point(0, 1, 1);
    main.tower->topTargetPoints.emplace_back(game::shareCopy(point));
    main.targetsVisited = Top;
    EXPECT_EQ(game::registerVisit(main, point), game::VisitedPoint::Target);
    EXPECT_EQ(main.targetsVisited, Top);
}

TEST(FoundFaultsTest, AGiftCounterAtTheTopOfItsRangeWrapsAndItsHintIsStillShown) {
    game::MainState main;
    main.tower = smallTower();
    // Both counters start equal. After the gift one is Bottom and the other is still Top, so they
    // differ although the newer one is smaller; a greater-than comparison would miss the hint.
    main.lastAddNrEND = main.LastHintNrEND = Top;
    game::grantGift(main, "HintToEnd");
    EXPECT_EQ(main.lastAddNrEND, Bottom);
    EXPECT_EQ(game::checkHintCounters(main).size(), 1u) << "the hint to the end is due";
}

TEST(FoundFaultsTest, AStopFloorAtEitherEndOfTheRangeGivesAViewRangeAroundIt) {
    for (std::int32_t floorNr : {Bottom, Top}) {
        auto tower = smallTower();
        machineIn(*tower, floorNr);
        const game::PieceViewRange range = game::pieceViewRange(tower.get(), 0, 1, 1);
        EXPECT_TRUE(range.elevator);
        // float(Top) rounds up to 2147483648, so the bounds are compared as floats and not as
        // exact integers.
        EXPECT_LE(range.down, float(floorNr));
        EXPECT_GE(range.up, float(floorNr));
    }
}

TEST(FoundFaultsTest, ACalledFloorAtTheBottomOfTheRangeGivesWayToTheNearerStop) {
    auto tower = smallTower();
    const game::ElevatorControlRef machine = machineIn(*tower, 0);
    machine->isstopY = true;
    // From floor 0 down to Bottom is 2147483648 floors, one more than a signed 32-bit integer can
    // hold.
    machine->stopY = Bottom;
    game::callMachinesInRange(*tower, {Coordinates(0, 1, 1)}, Coordinates(0, 1, 1));
    EXPECT_EQ(machine->stopY, 0);
}

TEST(FoundFaultsTest, CellNumbersAtTheBottomOfTheRangeFloodNoFurtherThanTheHeroCell) {
    auto tower = smallTower();
    for (std::int32_t x = 0; x < 3; ++x)
        for (std::int32_t z = 0; z < 3; ++z) {
            game::Field& f = tower->at(Coordinates(0, x, z));
            f.isTransit = true;
            // Top minus Bottom is 4294967295, which wraps to -1 in 32 bits, so a narrow difference
            // would make these cells look adjacent.
            f.Number = (x == 1 && z == 1) ? Bottom : Top;
        }
    std::vector<Coordinates> activated;
    game::markRange(*tower, activated, Coordinates(0, 1, 1));
    // Without this check an empty list would pass the loop below with nothing compared.
    EXPECT_FALSE(activated.empty()) << "the hero's own cell is marked";
    for (const Coordinates& c : activated)
        EXPECT_EQ(c, Coordinates(0, 1, 1)) << "numbers far apart are out of the window";
}

}  // namespace
