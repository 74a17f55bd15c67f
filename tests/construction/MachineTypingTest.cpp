// The machine kinds that retyping makes, on hand-built shafts: a trapdoor
// over a river, pool and trapdoor, magnet and pool, the down rule between a
// shortcut's two ends, the default stop when no stop was a plain elevator,
// and where a water column ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "HandTower.h"
#include "construction/CellDecoding.h"
#include "construction/Decoration.h"
#include "model/RandomSource.h"

namespace game {
namespace {

using testing::piecesOf;
using testing::road;
using testing::shaft;
using Pieces = std::vector<std::string>;

// What one stop of a machine should be after decoding.
struct ExpectedStop {
    std::int32_t floor;
    std::string type;
    bool up;
    bool down;
};

class MachineTyping : public ::testing::Test {
protected:
    void decode(Tower& t) {
        RandomSourceScope scope(std::make_unique<TapeRandom>(std::vector<std::uint64_t>{0}));
        decodeWhatToDraw(t, catalogue_);
    }
    static void expectStops(const ElevatorControl& m, const std::vector<ExpectedStop>& expected) {
        ASSERT_TRUE(m.ElevatorStops);
        ASSERT_EQ(m.ElevatorStops->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ElevatorStop& s = *(*m.ElevatorStops)[i];
            EXPECT_EQ(s.floorNr, expected[i].floor) << i;
            EXPECT_EQ(s.elevatorType, expected[i].type) << i;
            EXPECT_EQ(s.up, expected[i].up) << i;
            EXPECT_EQ(s.down, expected[i].down) << i;
        }
    }
    DecorationCatalogue catalogue_ = setLists();
};

// Column (2, 2): a plain top stop on floor 3, pure shaft on floor 2, a river
// start with a road at x - 1 on floor 1, and the river's pool on floor 0.
TEST_F(MachineTyping, AShaftEndingOverARiverIsATrapdoorMachine) {
    auto t = testing::emptyTower(4);
    road(*t, 3, 2, 2).SpecialFunction.ShortSTARTelevator = true;
    shaft(*t, 2, 2, 2);
    road(*t, 1, 2, 2).SpecialFunction.funcRiverStart = true;
    road(*t, 1, 1, 2);
    road(*t, 0, 2, 2).SpecialFunction.funcRiverEnd = true;
    decode(*t);
    ASSERT_EQ(t->DefaultElevatorStarts.size(), 1u);
    const ElevatorControl& m = *t->DefaultElevatorStarts[0];
    expectStops(m, {{3, "ELEVATORzapadnia", false, true}, {1, "ELEVATORzapadnia", true, true}});
    EXPECT_EQ(m.defaultNrInElevatorStops, 0);
    EXPECT_EQ(*m.DefaultPositionCoordinates, Coordinates(3, 2, 2));
    ASSERT_TRUE(m.nirestWaterPool);
    EXPECT_EQ(*m.nirestWaterPool, Coordinates(0, 2, 2));
    EXPECT_EQ(piecesOf(t->TowerMatrix(3, 2, 2)), (Pieces{"Zapadnia@0^", "ElevatorKlatka@0^"}));
    // The retyped river stop lays no trapdoor of its own, only the water.
    EXPECT_EQ(piecesOf(t->TowerMatrix(1, 2, 2)), Pieces{});
    EXPECT_EQ(piecesOf(t->TowerMatrix(1, 1, 2)), (Pieces{"WaterStart@180", "WaterOnly@180", "flatGround@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"Water@0", "WaterEffect@0", "Basen@0", "WaterInBasen@0"}));
}

TEST_F(MachineTyping, APoolAboveARiverStartMakesAPoolAndTrapdoorMachine) {
    auto t = testing::emptyTower(5);
    road(*t, 4, 2, 2).SpecialFunction.ShortSTARTelevator = true;
    road(*t, 3, 2, 2).SpecialFunction.funcRiverEnd = true;
    road(*t, 3, 3, 2);
    shaft(*t, 2, 2, 2);
    road(*t, 1, 2, 2).SpecialFunction.funcRiverStart = true;
    decode(*t);
    ASSERT_EQ(t->DefaultElevatorStarts.size(), 1u);
    const ElevatorControl& m = *t->DefaultElevatorStarts[0];
    expectStops(m, {{4, "ELEVATORbasenzapadnia", false, true},
                    {3, "ELEVATORbasenzapadnia", true, true},
                    {1, "ELEVATORbasenzapadnia", true, true}});
    EXPECT_EQ(m.defaultNrInElevatorStops, 0);
    EXPECT_EQ(piecesOf(t->TowerMatrix(4, 2, 2)), (Pieces{"Zapadnia@0^", "ElevatorKlatka@0^"}));
}

TEST_F(MachineTyping, AMagnetAndAPoolInOneShaftGetNoMachinePieces) {
    auto t = testing::emptyTower(5);
    road(*t, 4, 2, 2).SpecialFunction.ShortENDelevator = true;
    road(*t, 3, 2, 2).SpecialFunction.ShortSTARTelevator = true;
    road(*t, 2, 2, 2).SpecialFunction.funcRiverEnd = true;
    road(*t, 1, 2, 2);
    road(*t, 3, 3, 2);  // roads beside floors 3 and 2: no pure shaft cells
    road(*t, 2, 1, 2);
    decode(*t);
    ASSERT_EQ(t->DefaultElevatorStarts.size(), 1u);
    const ElevatorControl& m = *t->DefaultElevatorStarts[0];
    expectStops(m, {{4, "MAGNES", false, false},
                    {3, "ELEVATORmagnesbasen", true, true},
                    {2, "ELEVATORmagnesbasen", true, true},
                    {1, "ELEVATORmagnesbasen", true, true}});
    EXPECT_EQ(m.defaultNrInElevatorStops, 3);
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(piecesOf(t->TowerMatrix(y, 2, 2)), Pieces{}) << y;
}

// Between a shortcut's upper end and its lower start the cabin may not go
// down; the same rule holds again after retyping (rule D1).
TEST_F(MachineTyping, NoWayDownFromAShortcutsEndOntoItsStart) {
    auto t = testing::emptyTower(5);
    road(*t, 4, 2, 2);
    road(*t, 3, 2, 2).SpecialFunction.ShortENDelevator = true;
    road(*t, 2, 2, 2).SpecialFunction.ShortSTARTelevator = true;
    road(*t, 1, 2, 2).SpecialFunction.funcRiverStart = true;
    road(*t, 3, 3, 2);
    road(*t, 2, 1, 2);
    decode(*t);
    ASSERT_EQ(t->DefaultElevatorStarts.size(), 1u);
    expectStops(*t->DefaultElevatorStarts[0], {{4, "ELEVATORzapadnia", false, true},
                                               {3, "ELEVATORzapadnia", true, false},
                                               {2, "ELEVATORzapadnia", true, true},
                                               {1, "ELEVATORzapadnia", true, true}});
}

// No stop was typed a plain elevator: the cabin rests at the last stop of an
// elevator kind; with none at all the machine has no default position.
TEST_F(MachineTyping, TheDefaultStopFallsBackToTheLastElevatorKindOrToNone) {
    auto pools = testing::emptyTower(4);
    road(*pools, 3, 2, 2).SpecialFunction.funcRiverEnd = true;
    road(*pools, 2, 2, 2).SpecialFunction.funcRiverEnd = true;
    road(*pools, 2, 3, 2);
    road(*pools, 1, 2, 2).SpecialFunction.funcRiverStart = true;
    decode(*pools);
    ASSERT_EQ(pools->DefaultElevatorStarts.size(), 1u);
    const ElevatorControl& m = *pools->DefaultElevatorStarts[0];
    EXPECT_EQ(m.defaultNrInElevatorStops, 2);
    EXPECT_EQ(*m.DefaultPositionCoordinates, Coordinates(1, 2, 2));
    EXPECT_EQ(piecesOf(pools->TowerMatrix(1, 2, 2)), (Pieces{"Zapadnia@0^", "ElevatorKlatka@0^"}));

    auto none = testing::emptyTower(2);
    road(*none, 1, 2, 2).SpecialFunction.ShortENDelevator = true;
    Field& pool = road(*none, 0, 2, 2);
    pool.SpecialFunction.ShortSTARTelevator = true;
    pool.SpecialFunction.funcRiverEnd = true;
    decode(*none);
    ASSERT_EQ(none->DefaultElevatorStarts.size(), 1u);
    const ElevatorControl& n = *none->DefaultElevatorStarts[0];
    expectStops(n, {{1, "MAGNES", false, false}, {0, "BASEN", false, false}});
    EXPECT_EQ(n.defaultNrInElevatorStops, 0);
    EXPECT_FALSE(n.DefaultPositionCoordinates);
    EXPECT_EQ(piecesOf(none->TowerMatrix(1, 2, 2)), Pieces{});
}

// A single river start on floor 3 of column (2, 2) over shaft on floor 2;
// floor 1 is set by each case, floor 0 is shaft.
TEST_F(MachineTyping, AWaterColumnEndsAtABrickOrAPlainRoadCell) {
    enum class Floor1 { Brick, StairRoad, Shaft };
    for (const auto& [floor1, lowestWet] : std::vector<std::pair<Floor1, int>>{
             {Floor1::Brick, 1}, {Floor1::StairRoad, 1}, {Floor1::Shaft, 0}}) {
        auto t = testing::emptyTower(4);
        road(*t, 3, 2, 2).SpecialFunction.funcRiverStart = true;
        shaft(*t, 2, 2, 2);
        if (floor1 == Floor1::Brick) t->TowerMatrix(1, 2, 2).SpecialFunction.BRICK = true;
        if (floor1 == Floor1::Shaft) shaft(*t, 1, 2, 2);
        if (floor1 == Floor1::StairRoad) {  // a stair the generator laid: no stop, no shaft flag
            road(*t, 1, 2, 2).ObjectsToDraw.emplace_back("Stairs", 0.0f, 0.0f, 0.0f, std::nullopt);
        }
        shaft(*t, 0, 2, 2);
        decode(*t);
        for (int y = 0; y <= 2; ++y) {
            const Pieces list = testing::names(t->TowerMatrix(y, 2, 2));
            const bool wet = std::find(list.begin(), list.end(), "Water") != list.end();
            EXPECT_EQ(wet, y >= lowestWet) << "case " << static_cast<int>(floor1) << " floor " << y;
        }
    }
}

}  // namespace
}  // namespace game
