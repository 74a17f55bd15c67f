// Cell decoding and the machines on hand-built towers: each test lays out
// just the cells its rule needs and checks the pieces, flags and machine
// records that decoding leaves.
#include <gtest/gtest.h>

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

// Fixture for tests that lay out a tower by hand, run the decoding once with scripted random draws
// and then read back what it left in the cells and machine lists. Coordinates are given as floor,
// x, z. Pieces are compared as name@angle in the order they were added, so a change of order fails
// a test just as a missing piece does.
class Decoding : public ::testing::Test {
protected:
    // The scope object must stay alive until decodeWhatToDraw returns, since it puts the tape in
    // place as the random source. Tests that script no draws leave the tape empty.
    void decode(Tower& t, std::vector<std::uint64_t> tape = {}) {
        RandomSourceScope scope(std::make_unique<TapeRandom>(std::move(tape)));
        decodeWhatToDraw(t, catalogue_);
    }
    // Follows the cell's panel to the machine's stop list and picks the stop that belongs to this
    // cell. It checks nothing, so call it only after decoding and only for a cell that has a panel
    // with a valid stop index.
    static const ElevatorStop& stopOf(const Field& f) {
        return *(*f.ElevatorPanel->ElevatorStops)[static_cast<std::size_t>(f.ElevatorPanel->thisNrInElevatorStops)];
    }
    DecorationCatalogue catalogue_ = setLists();
};

// The gift needs both the TOP flag on the cell and a matching entry in topTargetPoints. The plant
// is stored as a pair whose second number is the draw, so tape 3 gives {5, 3}. A brick cell gets a
// cube and no ground.
TEST_F(Decoding, OneFloorGetsGroundBlocksAndAGiftBetweenTheTwoGroundsOfADeadEnd) {
    auto t = testing::emptyTower(1);
    road(*t, 0, 1, 1);
    road(*t, 0, 2, 1).SpecialFunction.TOP = true;
    t->TowerMatrix(0, 3, 3).SpecialFunction.BRICK = true;
    t->topTargetPoints.emplace_back(shareCopy(Coordinates(0, 2, 1)));
    decode(*t, {3});
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 1, 1)), (Pieces{"flatGround@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 1)), (Pieces{"flatGround@0", "Gift@0", "flatGround@0"}));
    EXPECT_EQ(t->TowerMatrix(0, 2, 1).flower, (std::vector<std::int32_t>{5, 3}));  // open sky: a tall tree
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 3, 3)), (Pieces{"cube@0"}));
    EXPECT_TRUE(t->ElevatorControls.empty());
}

// Both points name the same cell, and iWasHere on the target is what lets the special point
// through. The plant pair then begins with 0 instead of the 5 of the ordinary gift, followed by
// the draw 7.
TEST_F(Decoding, AVisitedTargetGivesWayToAnUnvisitedSpecialPointInTheSameCell) {
    auto t = testing::emptyTower(1);
    road(*t, 0, 2, 2).SpecialFunction.TOP = true;
    t->topTargetPoints.emplace_back(shareCopy(Coordinates(0, 2, 2)));
    t->topTargetPoints.back().iWasHere = true;
    t->topSpecialPoints.emplace_back(shareCopy(Coordinates(0, 2, 2)));
    decode(*t, {7});
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"flatGround@0", "GiftSpecial@0", "flatGround@0"}));
    EXPECT_EQ(t->TowerMatrix(0, 2, 2).flower, (std::vector<std::int32_t>{0, 7}));
}

// The end cell uses two draws in order: 4 goes to the flower and 1 to the tree.
TEST_F(Decoding, TheEndCellGetsAFlowerAndATree) {
    auto t = testing::emptyTower(2);
    road(*t, 0, 2, 2).SpecialFunction.END = true;
    decode(*t, {4, 1});
    EXPECT_EQ(t->TowerMatrix(0, 2, 2).flower, (std::vector<std::int32_t>{0, 4}));
    // Floor 1 above is open: 1 + 1 + 5 free floors, a tree of the tallest list.
    EXPECT_EQ(t->TowerMatrix(0, 2, 2).flower2, (std::vector<std::int32_t>{5, 1}));
}

// The draws come in a fixed order: the end's flower then its tree, one per
// ladder that has no fixed angle (in machine order), then the gifts' plants.
TEST_F(Decoding, RandomDrawsFollowTheEndTheFreeLaddersAndThenTheGifts) {
    auto t = testing::emptyTower(3, 7, 7);
    road(*t, 0, 0, 0).SpecialFunction.END = true;
    road(*t, 0, 2, 2);  // a ladder with two exits at the top: one draw
    shaft(*t, 1, 2, 2);
    road(*t, 2, 2, 2);
    road(*t, 2, 3, 2);
    road(*t, 2, 1, 2);
    // The top's only exit is at x - 1, which fixes the angle at 0. If this ladder drew as well, it
    // would use up a value and shift the gift's plant.
    road(*t, 0, 5, 5);  // a ladder whose angle its exits fix: no draw
    shaft(*t, 1, 5, 5);
    road(*t, 2, 5, 5);
    road(*t, 2, 4, 5);
    road(*t, 0, 6, 5);
    road(*t, 0, 0, 6).SpecialFunction.TOP = true;
    t->topTargetPoints.emplace_back(shareCopy(Coordinates(0, 0, 6)));
    // The values are spent in this order: 3 for the end's flower, 5 for its tree, 2 for the free
    // ladder (angle 90) and 7 for the gift's plant.
    auto tape = std::make_unique<TapeRandom>(std::vector<std::uint64_t>{3, 5, 2, 7});
    // The reference is taken before the tape is moved into the scope, which then owns it. It is
    // valid only while that scope lives, so the count must be read inside this test body.
    const TapeRandom& draws = *tape;
    RandomSourceScope scope(std::move(tape));
    decodeWhatToDraw(*t, catalogue_);
    EXPECT_EQ(t->TowerMatrix(0, 0, 0).flower, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(t->TowerMatrix(0, 0, 0).flower2, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"flatGround@0", "Drabina@90"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 5, 5)), (Pieces{"flatGround@0", "Drabina@0"}));
    EXPECT_EQ(t->TowerMatrix(0, 0, 6).flower, (std::vector<std::int32_t>{5, 7}));
    // Exactly four draws show that the ladder at (5, 5) took none.
    EXPECT_EQ(draws.drawsTaken(), 4u);
}

// A ladder in column (2, 2) from floor 0 to floor 2; floor 1 is pure shaft.
std::unique_ptr<Tower> ladderTower() {
    // No side exits are laid here. Each test adds its own roads around the top and bottom, because
    // those neighbours decide the angle, the stop piece and the shape of the bottom piece.
    auto t = testing::emptyTower(3);
    road(*t, 0, 2, 2);
    shaft(*t, 1, 2, 2);
    road(*t, 2, 2, 2);
    return t;
}

// A single exit at the top, at x + 1, fixes the angle at 180. The ladder pieces stand on floors 0
// and 1, and the top cell stays empty, without even a stop.
TEST_F(Decoding, ALadderFacingItsOnlyExitTakesTheFixedAngleAndNoStop) {
    auto t = ladderTower();
    road(*t, 2, 3, 2);  // the top's only exit, at x + 1
    road(*t, 0, 1, 2);  // the bottom opens at x - 1
    decode(*t);
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"flatGround@0", "Drabina@180"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(1, 2, 2)), (Pieces{"Drabina@180"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(2, 2, 2)), Pieces{});
    ASSERT_EQ(t->StationaryElevators.size(), 1u);
    const ElevatorControl& m = *t->StationaryElevators[0];
    // Stops are numbered from the top down, so index 1 is floor 0, where the record sits, and
    // index 0 is floor 2, its default position.
    EXPECT_EQ(m.thisNrInElevatorStops, 1);
    EXPECT_EQ(*m.ElevatorControlCoordinates, Coordinates(0, 2, 2));
    EXPECT_EQ(*m.DefaultPositionCoordinates, Coordinates(2, 2, 2));
    EXPECT_EQ(stopOf(t->TowerMatrix(2, 2, 2)).elevatorType, "DRABINA");
    EXPECT_TRUE(stopOf(t->TowerMatrix(2, 2, 2)).down);
    EXPECT_TRUE(stopOf(t->TowerMatrix(0, 2, 2)).up);
    EXPECT_EQ(t->TowerMatrix(0, 2, 2).ElevatorPanel->thisNrInElevatorStops, 1);
    EXPECT_EQ(t->TowerMatrix(2, 2, 2).ElevatorPanel->thisNrInElevatorStops, 0);
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(t->TowerMatrix(y, 2, 2).SpecialFunction.drabina) << y;
    // The shaft floor is part of the ladder's road but is no stop, although it carries the drabina
    // flag like both ends.
    EXPECT_TRUE(t->TowerMatrix(1, 2, 2).SpecialFunction.ElevatorRoad);
    EXPECT_FALSE(t->TowerMatrix(1, 2, 2).SpecialFunction.ElevatorStop);
}

// With two exits at the top, one draw picks the angle: 0 gives 180, 1 gives 0, 2 gives 90 and 3
// gives -90. The top then gets a stop piece, whichever angle was drawn.
TEST_F(Decoding, ALadderWithAnOpenTopDrawsItsAngleFromTheTapeAndGetsAStop) {
    for (const auto& [draw, angle] : std::vector<std::pair<std::uint64_t, std::string>>{
             {0, "180"}, {1, "0"}, {2, "90"}, {3, "-90"}}) {
        auto t = ladderTower();
        road(*t, 2, 3, 2);
        road(*t, 2, 1, 2);  // two exits at the top: no fixed angle
        decode(*t, {draw});
        EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"flatGround@0", "Drabina@" + angle})) << draw;
        EXPECT_EQ(piecesOf(t->TowerMatrix(2, 2, 2)), (Pieces{"Stop@0"})) << draw;
    }
}

// Roads on all four sides of the bottom cell change only the piece on that floor; the floor above
// keeps the plain ladder. The top has no exit at all here and still gets its stop.
TEST_F(Decoding, ALadderWithABottomOpenOnAllSidesGetsTheFourWayPiece) {
    auto t = ladderTower();
    for (auto [x, z] : std::vector<std::pair<int, int>>{{3, 2}, {1, 2}, {2, 3}, {2, 1}}) road(*t, 0, x, z);
    decode(*t);
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"flatGround@0", "Drabina4ways@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(1, 2, 2)), (Pieces{"Drabina@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(2, 2, 2)), (Pieces{"Stop@0"}));
}

// The magnet on floor 1 and its platform on floor 0 are adjacent with no further stop below, so
// they become stationary machines and not a moving elevator.
TEST_F(Decoding, AStandAloneMagnetGetsTwoStationaryMachinesAndItsTwoPieces) {
    auto t = testing::emptyTower(2);
    road(*t, 1, 2, 2).SpecialFunction.ShortENDelevator = true;
    road(*t, 0, 2, 2).SpecialFunction.ShortSTARTelevator = true;
    decode(*t);
    ASSERT_EQ(t->StationaryElevators.size(), 2u);
    EXPECT_EQ(stopOf(t->TowerMatrix(1, 2, 2)).elevatorType, "MAGNES");
    EXPECT_EQ(stopOf(t->TowerMatrix(0, 2, 2)).elevatorType, "MAGNESplatform");
    EXPECT_EQ(piecesOf(t->TowerMatrix(1, 2, 2)), (Pieces{"Magnes@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"MagnesPsymbol@0"}));
    for (int y = 0; y < 2; ++y) {  // the second machine overwrites the first's views
        EXPECT_EQ(t->TowerMatrix(y, 2, 2).ElevatorPanel->defaultNrInElevatorStops, 0);
        EXPECT_EQ(*t->TowerMatrix(y, 2, 2).ElevatorPanel->DefaultPositionCoordinates, Coordinates(1, 2, 2));
    }
}

// A river starting at floor 2 of column (2, 2) with a road beside it at x + 1.
std::unique_ptr<Tower> riverTower(bool withPool) {
    // The pool flag on floor 0 is the only difference between the two variants; the start, the
    // side road and the shaft are the same.
    auto t = testing::emptyTower(3);
    road(*t, 2, 2, 2).SpecialFunction.funcRiverStart = true;
    road(*t, 2, 3, 2);
    shaft(*t, 1, 2, 2);
    road(*t, 0, 2, 2).SpecialFunction.funcRiverEnd = withPool;
    return t;
}

// The river is the first of the two stationary machines and remembers the pool cell below it. The
// trapdoor goes on the start cell, while the water's source pieces go on the road beside it.
// Falling water fills floors 1 and 0, and the pool pieces follow the water on floor 0.
TEST_F(Decoding, ARiverStartWithAPoolBelowLaysTrapdoorWaterAndPool) {
    auto t = riverTower(true);
    decode(*t);
    ASSERT_EQ(t->StationaryElevators.size(), 2u);
    const ElevatorControl& river = *t->StationaryElevators[0];
    EXPECT_EQ((*river.ElevatorStops)[0]->elevatorType, "RIVERstart");
    ASSERT_TRUE(river.nirestWaterPool);
    EXPECT_EQ(*river.nirestWaterPool, Coordinates(0, 2, 2));
    EXPECT_EQ(piecesOf(t->TowerMatrix(2, 2, 2)), (Pieces{"Zapadnia@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(2, 3, 2)), (Pieces{"WaterStart@0", "WaterOnly@0", "flatGround@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(1, 2, 2)), (Pieces{"Water@0", "WaterEffect@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"Water@0", "WaterEffect@0", "Basen@0", "WaterInBasen@0"}));
}

// The empty thing is the machine's nirestWaterPool pointer, not the tower cell. The stop type
// remains RIVERstart, so code that uses the pool has to test the pointer first.
TEST_F(Decoding, ARiverStartWithoutAPoolLeavesThePoolCellEmpty) {
    auto t = riverTower(false);
    decode(*t);
    const ElevatorControl& river = *t->StationaryElevators[0];
    EXPECT_EQ((*river.ElevatorStops)[0]->elevatorType, "RIVERstart");
    EXPECT_FALSE(river.nirestWaterPool);
}

// Only floor 0 counts as a stop, so the machine has nowhere to go and both direction flags are
// false. Its cell gets no pieces, not even ground, but the road beside it is still marked as near
// a stop.
TEST_F(Decoding, ASingleStopShaftIsAStationaryElevatorWithoutPieces) {
    auto t = testing::emptyTower(3);
    road(*t, 0, 2, 2);
    road(*t, 0, 1, 2);
    shaft(*t, 1, 2, 2);
    shaft(*t, 2, 2, 2);  // not numbered: shaft only
    decode(*t);
    ASSERT_EQ(t->StationaryElevators.size(), 1u);
    const ElevatorStop& s = stopOf(t->TowerMatrix(0, 2, 2));
    EXPECT_EQ(s.elevatorType, "ELEVATOR");
    EXPECT_FALSE(s.up);
    EXPECT_FALSE(s.down);
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), Pieces{});
    EXPECT_TRUE(t->TowerMatrix(0, 1, 2).SpecialFunction.isNearToElevatorStop);
}

// The magnet, its platform and the stop at the bottom join into one machine, listed in
// DefaultElevatorStarts. Its stops are floors 4, 3 and 0 from the top down; the two shaft floors
// are skipped.
TEST_F(Decoding, AMagnetPlatformElevatorGroupIsRetypedAndRestsAtItsThirdStop) {
    auto t = testing::emptyTower(5);
    road(*t, 4, 2, 2).SpecialFunction.ShortENDelevator = true;
    road(*t, 3, 2, 2).SpecialFunction.ShortSTARTelevator = true;
    road(*t, 3, 3, 2);  // keeps floor 3 from being pure shaft
    shaft(*t, 2, 2, 2);
    shaft(*t, 1, 2, 2);
    road(*t, 0, 2, 2);
    decode(*t);
    ASSERT_EQ(t->DefaultElevatorStarts.size(), 1u);
    const ElevatorControl& m = *t->DefaultElevatorStarts[0];
    // The size is asserted, not just expected, because the lines below index three stops directly.
    ASSERT_EQ(m.ElevatorStops->size(), 3u);
    const auto& s = *m.ElevatorStops;
    EXPECT_EQ(s[0]->elevatorType, "MAGNES");
    EXPECT_EQ(s[1]->elevatorType, "ELEVATORmagnesPlatform");
    EXPECT_EQ(s[2]->elevatorType, "ELEVATORmagnesPlatform");
    EXPECT_TRUE(s[1]->up && s[1]->down);
    EXPECT_TRUE(s[2]->up && !s[2]->down);
    // Index 2 is the stop on floor 0, which is where the platform and cage pieces are placed.
    EXPECT_EQ(m.defaultNrInElevatorStops, 2);
    // The group's own record stands for no particular cell, unlike a stationary ladder's record,
    // which names the cell it sits in.
    EXPECT_FALSE(m.ElevatorControlCoordinates);
    EXPECT_EQ(piecesOf(t->TowerMatrix(4, 2, 2)), (Pieces{"Magnes@0"}));
    EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"ElevatorPlatform@0^", "ElevatorKlatka@0^"}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s[i]->coordinates->Y, std::vector<int>({4, 3, 0})[i]);
    // All views of one machine share its stop list.
    EXPECT_EQ(t->TowerMatrix(4, 2, 2).ElevatorPanel->ElevatorStops, m.ElevatorStops);
    // This compares pointers, not contents: a change to a stop made through one cell's panel is
    // seen through the others.
    EXPECT_EQ(t->TowerMatrix(0, 2, 2).ElevatorPanel->ElevatorStops, m.ElevatorStops);
}

// The solid floor ends the run, so floors 3 and 4 form one ladder and floors 0 and 1 another. The
// upper machine is recorded first, and each rests at its own top stop. Two directly adjacent stops
// are enough for a ladder, with no shaft between them.
TEST_F(Decoding, StopsOfOneColumnSeparatedByAGapFormSeparateMachines) {
    auto t = testing::emptyTower(5);
    road(*t, 0, 2, 2);
    road(*t, 1, 2, 2);
    road(*t, 3, 2, 2);
    road(*t, 4, 2, 2);  // floor 2 is solid: two ladders
    decode(*t);
    ASSERT_EQ(t->StationaryElevators.size(), 2u);
    EXPECT_EQ(*t->StationaryElevators[0]->DefaultPositionCoordinates, Coordinates(4, 2, 2));
    EXPECT_EQ(*t->StationaryElevators[1]->DefaultPositionCoordinates, Coordinates(1, 2, 2));
    EXPECT_NE(t->TowerMatrix(0, 2, 2).ElevatorPanel->ElevatorStops, t->TowerMatrix(4, 2, 2).ElevatorPanel->ElevatorStops);
}

// Builds a platform record the way decoding expects to find it: the end is stop 0, the start is
// stop 1, and the default position is the start cell. Tests place these in HorizontalElevators
// themselves before decoding.
ElevatorControlRef platform(const Coordinates& from, const Coordinates& to) {
    auto stops = std::make_shared<ElevatorStopList>();
    stops->push_back(std::make_shared<ElevatorStop>(to.Y, shareCopy(to), false, false, "PLATFORMend"));
    stops->push_back(std::make_shared<ElevatorStop>(from.Y, shareCopy(from), false, false, "PLATFORMstart"));
    return std::make_shared<ElevatorControl>(0, shareCopy(to), stops, 1, shareCopy(from));
}

// The row runs from x = 0 to 4 with the shared start at x = 2. The first platform fills the panels
// from 2 to 4; the second finds the same default cell and leaves x = 0 and 1 without a panel.
TEST_F(Decoding, PlatformsSharingADefaultCellFillThePanelRunOnceAndBothAddArrows) {
    auto t = testing::emptyTower(1);
    for (int x = 0; x < 5; ++x) road(*t, 0, x, 2).SpecialFunction.SHORT = true;
    t->TowerMatrix(0, 2, 2).SpecialFunction.SHORT = false;  // the shared start
    t->HorizontalElevators = {platform(Coordinates(0, 2, 2), Coordinates(0, 4, 2)),
                              platform(Coordinates(0, 2, 2), Coordinates(0, 0, 2))};
    decode(*t);
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(t->TowerMatrix(0, x, 2).HorizontalPanel, t->HorizontalElevators[0]) << x;
    for (int x = 0; x <= 1; ++x) EXPECT_FALSE(t->TowerMatrix(0, x, 2).HorizontalPanel) << x;
    Pieces start = piecesOf(t->TowerMatrix(0, 2, 2));
    // Each of the two platforms adds an arrow for both neighbouring shortcuts, so four arrows come
    // first. The rest is cut off; with fewer than four pieces, resize would add empty strings and
    // the comparison would fail.
    start.resize(4);
    EXPECT_EQ(start, (Pieces{"Arrow@90", "Arrow@-90", "Arrow@90", "Arrow@-90"}));
}

// The arrow's angle follows the side on which the SHORT neighbour lies: +x gives 90, -x gives -90,
// +z gives 0 and -z gives 180. The arrow is added before the ground.
TEST_F(Decoding, ArrowsPointAlongTheNeighbouringShortcut) {
    for (const auto& [dx, dz, angle] : std::vector<std::tuple<int, int, std::string>>{
             {1, 0, "90"}, {-1, 0, "-90"}, {0, 1, "0"}, {0, -1, "180"}}) {
        auto t = testing::emptyTower(1);
        road(*t, 0, 2, 2);
        road(*t, 0, 2 + dx, 2 + dz).SpecialFunction.SHORT = true;
        t->HorizontalElevators = {platform(Coordinates(0, 2, 2), Coordinates(0, 2 + dx, 2 + dz))};
        decode(*t);
        EXPECT_EQ(piecesOf(t->TowerMatrix(0, 2, 2)), (Pieces{"Arrow@" + angle, "flatGround@0"})) << angle;
    }
}

}  // namespace
}  // namespace game
