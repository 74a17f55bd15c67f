// The machines' motion as plain rules: a cabin's shaft, a called cabin's
// trip and arrival, the idle shuttle near the hero, the magnet's box and
// the trapdoor's swing, run frame by frame at 60 frames per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../construction/HandMachines.h"
#include "../construction/HandTower.h"
#include "play/CabinRules.h"
#include "play/MagnetRules.h"
#include "play/TrapdoorRules.h"

namespace game {
namespace {

using testing::emptyTower;
using testing::machine;

constexpr float Frame = 1.0f / 60.0f;

TEST(CabinSpan, FromTheHighestStopBelowAMagnetToTheLowest) {
    auto t = emptyTower(6);
    ElevatorControlRef m =
        machine(*t, {Coordinates(5, 2, 2), Coordinates(4, 2, 2), Coordinates(1, 2, 2)}, 1);
    (*m->ElevatorStops)[0]->elevatorType = "MAGNES";
    const CabinSpan span = cabinSpan(*t, *t->at(Coordinates(4, 2, 2)).ElevatorPanel);
    ASSERT_TRUE(span.valid);
    EXPECT_EQ(span.firstY, 4);
    EXPECT_EQ(span.lastY, 1);
    EXPECT_EQ(span.defaultPanelc, Coordinates(4, 2, 2));

    (*m->ElevatorStops)[0]->elevatorType = "ELEVATOR";
    EXPECT_EQ(cabinSpan(*t, *m).firstY, 5);
    m->DefaultPositionCoordinates.reset();
    EXPECT_FALSE(cabinSpan(*t, *m).valid);
}

// A cabin of a shaft from floor 5 down to 1, resting on floor 1 of column
// (2, 2), whose call state sits on the floor-1 stop.
struct CabinTrip : ::testing::Test {
    std::unique_ptr<Tower> t = emptyTower(6);
    ElevatorControlRef m =
        machine(*t, {Coordinates(5, 2, 2), Coordinates(3, 2, 2), Coordinates(1, 2, 2)}, 2);
    ElevatorControl& M = *t->at(Coordinates(1, 2, 2)).ElevatorPanel;
    Cabin cabin = cabinAtStart(cabinSpan(*t, *m), GameVector{0.0f, 1.0f, 0.0f});

    // Frames until the cabin reports an arrival (or the limit).
    int framesUntilArrival(const Coordinates* hero, CabinFrame& last, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            last = cabinFrame(cabin, &M, hero, Frame);
            if (last.event == CabinEvent::Arrived) return i;
            EXPECT_FALSE(M.onTarget) << "not at rest while it moves";
        }
        return -1;
    }
};

TEST_F(CabinTrip, ACalledCabinTravelsAtFourUnitsASecondAndArrivesOnce) {
    EXPECT_EQ(cabin.maxPosition.y, 5.0f);
    EXPECT_EQ(cabin.targetNow.y, 1.0f);
    M.stopY = 5;
    M.isstopY = true;
    const Coordinates hero(1, 2, 2);  // the hero did not ride along
    CabinFrame last;
    const int frames = framesUntilArrival(&hero, last);
    EXPECT_EQ(frames, 61) << "4 floors in one second, then the arrival frame";
    EXPECT_FLOAT_EQ(cabin.position.y, 5.0f);
    EXPECT_EQ(cabin.stopY, 5);
    EXPECT_TRUE(M.onTarget);
    EXPECT_FALSE(last.heroArrived) << "arrived where the hero is not";
    EXPECT_EQ(cabinFrame(cabin, &M, &hero, Frame).event, CabinEvent::None) << "stays at rest";
}

TEST_F(CabinTrip, ACabinArrivingWithTheHeroSaysSo) {
    M.stopY = 3;
    M.isstopY = true;
    const Coordinates riding(3, 2, 2);  // the hero's cell follows the cabin's
    CabinFrame last;
    EXPECT_EQ(framesUntilArrival(&riding, last), 31);
    EXPECT_TRUE(last.heroArrived);
}

TEST_F(CabinTrip, AnIdleCabinShuttlesSlowlyWhileTheHeroIsNearAndStandsStillOtherwise) {
    const Coordinates near(7, 0, 0);  // two floors above the highest stop
    cabin.targetNow = cabin.targetUP;
    M.onTarget = true;
    EXPECT_EQ(cabinFrame(cabin, &M, &near, Frame).event, CabinEvent::Moved);
    EXPECT_NEAR(cabin.position.y, 1.0f + 0.5f * Frame, 1e-5f);
    EXPECT_FALSE(M.onTarget);
    int frames = 1;
    while (cabin.targetNow.y != 1.0f && frames < 1000) {
        cabinFrame(cabin, &M, &near, Frame);
        ++frames;
    }
    EXPECT_NEAR(frames, 480, 1) << "4 floors at half a unit a second, then back down";
    EXPECT_NEAR(cabin.position.y, 5.0f, CabinReach);
    const float top = cabin.position.y;

    const Coordinates far(8, 0, 0);
    const Coordinates below(-2, 0, 0);
    for (const Coordinates* hero : {&far, &below, static_cast<const Coordinates*>(nullptr)}) {
        EXPECT_EQ(cabinFrame(cabin, &M, hero, Frame).event, CabinEvent::None);
        EXPECT_EQ(cabin.position.y, top);
    }
}

TEST(Magnet, OnInItsBoxAtItsHeightOrByItsButtonAndOffOnceTheHeroLeaves) {
    const GameVector T{1.0f, 6.0f, -1.0f};
    struct Case {
        GameVector hero;
        bool isON;
        bool expectedIsON;
        bool expectedLocal;
    } cases[] = {
        {{1.0f, 6.0f, -1.0f}, false, false, true},   // at the magnet
        {{2.5f, 6.5f, -2.5f}, false, false, true},   // corner of the box, top of the band
        {{1.0f, 3.0f, -1.0f}, true, true, false},    // below it, lifted by the button
        {{1.0f, 3.0f, -1.0f}, false, false, false},  // below it, no button
        {{2.6f, 6.0f, -1.0f}, true, false, false},   // on the box's edge: outside
        {{1.0f, 6.0f, 0.7f}, true, false, false},    // beyond it
    };
    for (const Case& c : cases) {
        const MagnetSense s = senseMagnet(T, c.hero, c.isON);
        EXPECT_EQ(s.isON, c.expectedIsON) << c.hero.x << "," << c.hero.y << "," << c.hero.z;
        EXPECT_EQ(s.localON, c.expectedLocal) << c.hero.x << "," << c.hero.y << "," << c.hero.z;
        EXPECT_EQ(magnetWanted(s), c.expectedIsON || c.expectedLocal);
    }
}

TEST(Trapdoor, OpensInThreeTenthsOfASecondAndShutsInThreeSeconds) {
    TrapdoorSwing swing;
    float flap = hingeQuaternionZ(0.0f);
    EXPECT_EQ(swingTrapdoor(swing, flap, Frame).turned, false) << "shut and at rest";
    swing.open = true;
    int openedAt = -1, shutAt = -1, soundOffs = 0;
    float lowest = 0.0f;
    for (int i = 1; i <= 600 && shutAt < 0; ++i) {
        const TrapdoorStep step = swingTrapdoor(swing, flap, Frame);
        if (step.turned) flap = hingeQuaternionZ(swing.z);
        if (step.soundOff) {
            ++soundOffs;
            openedAt = i;
        }
        lowest = std::min(lowest, swing.z);
        if (!swing.open) shutAt = i;
    }
    EXPECT_EQ(soundOffs, 1);
    EXPECT_NEAR(openedAt * Frame, 0.3f, 2 * Frame);
    EXPECT_LE(lowest, -90.0f);
    EXPECT_GT(lowest, -90.0f - 300.0f * Frame - 1e-3f) << "stops one step past open";
    EXPECT_NEAR((shutAt - openedAt) * Frame, 3.0f, 0.2f);
    EXPECT_GT(swing.z, 0.0f);
    EXPECT_FALSE(swing.taskOpenComplte);
}

}  // namespace
}  // namespace game
