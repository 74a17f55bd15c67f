// The tap rules: the movement a tap may have, which tapped cells send the
// hero (in range, not its own cell, a cabin stop only with the cabin there,
// stops without a cabin always), and what a marker shows at a stop and at a
// platform's start.
#include <gtest/gtest.h>

#include "../construction/HandMachines.h"
#include "../construction/HandTower.h"
#include "play/PlayTerms.h"
#include "play/TapRules.h"

namespace game {
namespace {

TEST(TapRules, APressIsATapWhenItMovedLessThanTheToleranceOnBothAxes) {
    struct Case {
        PressPoint down, up;
        bool tap;
    };
    // The rows pin the limit from both sides: 4.9 on both axes still counts as a tap, while
    // exactly 5 on one axis does not, even with the other axis at 0. Negative movement counts by
    // its size, as in 100 to 90.
    const Case cases[] = {
        {{100, 100}, {100, 100}, true},   {{100, 100}, {104.9f, 95.1f}, true},
        {{100, 100}, {105, 100}, false},  {{100, 100}, {100, 95}, false},
        {{100, 100}, {90, 100}, false},   {{0, 0}, {-4, 4}, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(isTap(k.down, k.up, DefaultDropTolerance), k.tap) << k.up.x << "," << k.up.y;
}

// Floor 1 of a 7 x 3 x 7 tower: the hero at (1,1,1), a marked road cell at
// (1,2,1) and a machine with stops at (2,4,4), (1,4,4), (0,4,4).
struct Selection : ::testing::Test {
    std::unique_ptr<Tower> t = testing::emptyTower(3, 7, 7);
    Coordinates hero{1, 1, 1}, cell{1, 2, 1}, stop{1, 4, 4};
    ElevatorControlRef m;

    // Order matters: road() returns the cell so it can be marked at once, and machine() then lists
    // the stops from floor 2 down, which makes `stop` index 1 of ElevatorStops.
    void SetUp() override {
        t->heroPosition = shareCopy(hero);
        for (const Coordinates& c : {hero, cell, stop}) testing::road(*t, c.Y, c.X, c.Z).isRangeSet = true;
        m = testing::machine(*t, {Coordinates(2, 4, 4), stop, Coordinates(0, 4, 4)});
        t->at(stop).SpecialFunction.ElevatorRoad = true;
    }
    // Cabin calls are kept on the machine's default stop, here (2,4,4), not on the stop being
    // tapped.
    ElevatorControl& calls() { return *defaultStopControl(*t, *m); }
    ElevatorStop& ownStopRecord() { return *(*m->ElevatorStops)[1]; }
};

TEST_F(Selection, OnlyMarkedCellsOtherThanTheHerosOwnSendTheHero) {
    EXPECT_TRUE(maySelectCell(*t, cell));
    EXPECT_FALSE(maySelectCell(*t, hero));
    t->at(cell).isRangeSet = false;
    EXPECT_FALSE(maySelectCell(*t, cell));
    // X runs from 0 to 6 here, so 7 lies outside the tower and must be refused rather than looked
    // up.
    EXPECT_FALSE(maySelectCell(*t, Coordinates(1, 7, 1)));
}

TEST_F(Selection, ACabinStopSendsTheHeroOnlyOnceTheCabinStandsThere) {
    EXPECT_FALSE(maySelectCell(*t, stop)) << "cabin elsewhere";
    // stopY names the floor the cabin is called to and onTarget says it has arrived; a tap needs
    // both, with stopY equal to the tapped floor.
    calls().stopY = 1;
    EXPECT_FALSE(maySelectCell(*t, stop)) << "called, not arrived";
    calls().onTarget = true;
    EXPECT_TRUE(maySelectCell(*t, stop));
    calls().stopY = 2;
    EXPECT_FALSE(maySelectCell(*t, stop)) << "arrived at another stop";
    // stopY is still 2, so only the ladder flag can turn the answer to true.
    t->at(stop).SpecialFunction.drabina = true;
    EXPECT_TRUE(maySelectCell(*t, stop)) << "a ladder has no cabin";
    t->at(stop).SpecialFunction.drabina = false;
    // The ElevatorRoad flag from SetUp stays on the cell, so it is still refused although it is
    // marked and has no panel.
    t->at(stop).ElevatorPanel.reset();
    EXPECT_FALSE(maySelectCell(*t, stop)) << "an elevator road cell without its machine";
}

TEST_F(Selection, StopsWithoutACabinAlwaysSendTheHero) {
    // No cabin has been called in this test, so the stop's type alone decides.
    for (const char* type : {"DRABINA", "MAGNES", "RIVERstart", "BASEN", "MAGNESplatform"}) {
        ownStopRecord().elevatorType = type;
        EXPECT_TRUE(maySelectCell(*t, stop)) << type;
    }
    // Containing a word such as "basen" does not exempt a type: these still wait for the cabin.
    for (const char* type : {"ELEVATOR", "ELEVATORzapadnia", "ELEVATORmagnesPlatform", "ELEVATORbasen"}) {
        ownStopRecord().elevatorType = type;
        EXPECT_FALSE(maySelectCell(*t, stop)) << type;
    }
}

TEST_F(Selection, AMarkerAtACabinStopFollowsTheCabinAndOneAtAPlatformStartOwnsAnArrow) {
    const MarkerSetup atStop = markerSetupFor(*t, stop);
    EXPECT_TRUE(atStop.followsCabin);
    EXPECT_EQ(atStop.thisES.get(), &ownStopRecord());
    ASSERT_TRUE(atStop.thisED);
    EXPECT_EQ(*atStop.thisED, Coordinates(2, 4, 4));
    EXPECT_FALSE(atStop.isOnArrow);
    // The setup is taken once, but the cabin's state is read at each call: the same atStop gives
    // false here and true after the control changes.
    EXPECT_FALSE(cabinStandsAt(*t, atStop.thisED, *atStop.thisES));
    calls().stopY = 1;
    calls().onTarget = true;
    EXPECT_TRUE(cabinStandsAt(*t, atStop.thisED, *atStop.thisES));

    ownStopRecord().elevatorType = "BASEN";
    EXPECT_FALSE(markerSetupFor(*t, stop).followsCabin);
    EXPECT_FALSE(markerSetupFor(*t, cell).followsCabin);
    t->at(cell).SpecialFunction.ShortSTARTplatform = true;
    EXPECT_TRUE(markerSetupFor(*t, cell).isOnArrow);
}

}  // namespace
}  // namespace game
