// The machine buttons at a stop, for every stop type: which of magnet, up,
// down and trapdoor show, and with which picture; and what each press asks
// of the call state, the magnet and the trapdoor, on small hand-built
// shafts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../construction/HandMachines.h"
#include "../construction/HandTower.h"
#include "play/ElevatorButtons.h"
#include "play/MachineCalls.h"

namespace game {
namespace {

using testing::emptyTower;
using testing::machine;

struct StopSpec {
    const char* type;
    bool up;
    bool down;
};

// A shaft in column (1, 1), highest stop first on floor n - 1 down to floor
// 0, with the given types and permissions.
ElevatorControlRef shaft(Tower& t, const std::vector<StopSpec>& specs, std::int32_t defaultNr = 0) {
    std::vector<Coordinates> cells;
    for (std::size_t i = 0; i < specs.size(); ++i) cells.emplace_back(std::int32_t(specs.size() - 1 - i), 1, 1);
    ElevatorControlRef m = machine(t, cells, defaultNr);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        ElevatorStop& stop = *(*m->ElevatorStops)[i];
        stop.elevatorType = specs[i].type;
        stop.up = specs[i].up;
        stop.down = specs[i].down;
    }
    return m;
}

std::string shortName(const ElevatorButton& b) {
    if (!b.shown) return "-";
    const std::string prefix = "Prefabs/Buttons/";
    return b.image.rfind(prefix, 0) == 0 ? b.image.substr(prefix.size()) : "?" + b.image;
}

// "magnet up down trapdoor", "-" for a hidden button.
std::string shown(const ElevatorButtons& b) {
    return shortName(b.magnes) + " " + shortName(b.up) + " " + shortName(b.down) + " " + shortName(b.zapadnia);
}

struct ButtonCase {
    const char* what;
    std::vector<StopSpec> stops;
    std::int32_t hero;  // index of the hero's stop
    const char* expected;
};

TEST(ElevatorButtons, EachStopTypeShowsItsButtonsWithTheirPictures) {
    const ButtonCase cases[] = {
        {"plain stop, both ways open", {{"ELEVATOR", 0, 1}, {"ELEVATOR", 1, 1}, {"ELEVATOR", 1, 0}}, 1,
         "- up down -"},
        {"the stops around cannot come back",
         {{"ELEVATOR", 0, 0}, {"ELEVATOR", 1, 1}, {"ELEVATOR", 0, 0}},
         1,
         "- upE downE -"},
        {"top stop", {{"ELEVATOR", 0, 1}, {"ELEVATOR", 1, 0}}, 0, "- OFFup down -"},
        {"bottom stop", {{"ELEVATOR", 0, 1}, {"ELEVATOR", 1, 0}}, 1, "- up OFFdown -"},
        {"up allowed with nothing above", {{"ELEVATOR", 1, 1}, {"ELEVATOR", 1, 0}}, 0, "- up down -"},
        {"stand-alone magnet's platform", {{"MAGNES", 0, 0}, {"MAGNESplatform", 1, 0}}, 1, "magnes - - -"},
        {"cabin right under a magnet",
         {{"MAGNES", 0, 0}, {"ELEVATORmagnesPlatform", 1, 1}, {"ELEVATORmagnesPlatform", 1, 0}},
         1,
         "magnes OFFup down -"},
        {"cabin lower under a magnet",
         {{"MAGNES", 0, 0}, {"ELEVATORmagnesPlatform", 1, 1}, {"ELEVATORmagnesPlatform", 1, 0}},
         2,
         "magnes up OFFdown -"},
        {"magnet and trapdoor, last stop, down allowed",
         {{"MAGNES", 0, 0}, {"ELEVATORmagneszapadnia", 1, 1}, {"ELEVATORmagneszapadnia", 1, 1}},
         2,
         "magnes up OFFdown zapadnia"},
        {"river start", {{"RIVERstart", 0, 1}}, 0, "- - - zapadnia"},
        {"trapdoor cabin, upper stop",
         {{"ELEVATORzapadnia", 0, 1}, {"ELEVATORzapadnia", 1, 1}},
         0,
         "- OFFup down zapadnia"},
        {"trapdoor cabin, last stop over the river",
         {{"ELEVATORzapadnia", 0, 1}, {"ELEVATORzapadnia", 1, 1}},
         1,
         "- up OFFdown zapadnia"},
        {"pool and trapdoor", {{"ELEVATORbasenzapadnia", 0, 1}, {"ELEVATORbasenzapadnia", 1, 1}}, 1,
         "- up OFFdown zapadnia"},
        {"pool cabin", {{"ELEVATORbasen", 0, 1}, {"ELEVATORbasen", 1, 0}}, 0, "- OFFup down -"},
        {"magnet and pool", {{"ELEVATORmagnesbasen", 1, 1}, {"ELEVATORmagnesbasen", 1, 1}}, 1,
         "- up down -"},
        {"pool stop", {{"ELEVATORbasen", 0, 1}, {"BASEN", 0, 0}}, 1, "- - - -"},
        {"magnet stop", {{"MAGNES", 0, 0}, {"MAGNESplatform", 1, 0}}, 0, "- - - -"},
        {"ladder", {{"DRABINA", 0, 1}, {"DRABINA", 1, 0}}, 1, "- up OFFdown -"},
    };
    for (const ButtonCase& c : cases) {
        auto t = emptyTower(4);
        ElevatorControlRef m = shaft(*t, c.stops);
        const Coordinates& at = *(*m->ElevatorStops)[std::size_t(c.hero)]->coordinates;
        EXPECT_EQ(shown(elevatorButtonsAt(*t, at)), c.expected) << c.what;
    }
}

TEST(ElevatorButtons, NoneWithoutAStopAndNoneForADamagedOne) {
    auto t = emptyTower(3);
    EXPECT_EQ(shown(elevatorButtonsAt(*t, Coordinates(1, 1, 1))), "- - - -");
    EXPECT_EQ(shown(elevatorButtonsAt(*t, Coordinates(9, 1, 1))), "- - - -") << "outside the tower";
    shaft(*t, {{"ELEVATOR", 0, 1}, {"ELEVATOR", 1, 0}});
    t->at(Coordinates(0, 1, 1)).ElevatorPanel->thisNrInElevatorStops = 7;
    EXPECT_EQ(shown(elevatorButtonsAt(*t, Coordinates(0, 1, 1))), "- - - -");
}

// --- presses ---------------------------------------------------------------

// Three plain stops on floors 2, 1, 0, resting at the middle one, which
// carries the call state; the cabin stands there at rest.
struct ThreeStops : ::testing::Test {
    std::unique_ptr<Tower> t = emptyTower(4);
    ElevatorControlRef m = shaft(*t, {{"ELEVATOR", 0, 1}, {"ELEVATOR", 1, 1}, {"ELEVATOR", 1, 0}}, 1);
    ElevatorControl& M = *t->at(Coordinates(1, 1, 1)).ElevatorPanel;
    ThreeStops() { M.onTarget = true; }
};

TEST_F(ThreeStops, UpAndDownSendTheCabinToTheNextStopThroughTheDefaultStopControl) {
    const CabinCall up = upCall(*t, Coordinates(1, 1, 1), true);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.control, &M);
    EXPECT_EQ(up.stopY, 2);
    sendCabin(up);
    EXPECT_TRUE(M.isstopY);
    EXPECT_EQ(M.stopY, 2);

    // From the top stop the call still lands on the middle stop's control.
    const CabinCall down = downCall(*t, Coordinates(2, 1, 1), true);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.control, &M);
    EXPECT_EQ(down.stopY, 1);
    EXPECT_FALSE(upCall(*t, Coordinates(2, 1, 1), true)) << "nothing above the top stop";
    EXPECT_FALSE(downCall(*t, Coordinates(0, 1, 1), true)) << "nothing below the bottom stop";
}

TEST_F(ThreeStops, APressIsRefusedWhileTheCabinTravelsOrWithoutThePermission) {
    M.onTarget = false;
    EXPECT_FALSE(upCall(*t, Coordinates(1, 1, 1), true));
    EXPECT_FALSE(downCall(*t, Coordinates(1, 1, 1), true));
    M.onTarget = true;
    (*m->ElevatorStops)[1]->up = false;
    (*m->ElevatorStops)[1]->down = false;
    EXPECT_FALSE(upCall(*t, Coordinates(1, 1, 1), true));
    EXPECT_FALSE(downCall(*t, Coordinates(1, 1, 1), true));
    EXPECT_FALSE(upCall(*t, Coordinates(1, 2, 2), true)) << "no stop at the hero's cell";
    EXPECT_FALSE(M.isstopY);
}

// A hero who walked onto a stop without boarding the cabin would stay
// behind with nothing left to tap.
TEST_F(ThreeStops, APressIsRefusedWhenTheHeroIsNotAboard) {
    EXPECT_FALSE(upCall(*t, Coordinates(1, 1, 1), false));
    EXPECT_FALSE(downCall(*t, Coordinates(1, 1, 1), false));
}

TEST(MachinePresses, UpNeverRisesIntoAMagnetButDownLeavesTheStopUnderIt) {
    auto t = emptyTower(4);
    shaft(*t, {{"MAGNES", 0, 0}, {"ELEVATORmagnesPlatform", 1, 1}, {"ELEVATORmagnesPlatform", 1, 0}}, 1);
    t->at(Coordinates(1, 1, 1)).ElevatorPanel->onTarget = true;
    EXPECT_FALSE(upCall(*t, Coordinates(1, 1, 1), true));
    const CabinCall down = downCall(*t, Coordinates(1, 1, 1), true);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.stopY, 0);
}

TEST(MachinePresses, TheMagnetLiftsToTheFirstStopOnlyWhenItIsAMagnet) {
    auto t = emptyTower(4);
    shaft(*t, {{"MAGNES", 0, 0}, {"MAGNESplatform", 1, 0}});
    EXPECT_EQ(magnetLift(*t, Coordinates(0, 1, 1)), Coordinates(1, 1, 1));
    EXPECT_EQ(magnetLift(*t, Coordinates(1, 1, 1)), Coordinates(1, 1, 1)) << "the magnet's own cell";
    EXPECT_EQ(magnetLift(*t, Coordinates(0, 2, 2)), std::nullopt);

    auto plain = emptyTower(4);
    shaft(*plain, {{"ELEVATOR", 0, 1}, {"ELEVATOR", 1, 0}});
    EXPECT_EQ(magnetLift(*plain, Coordinates(0, 1, 1)), std::nullopt);
}

// A river machine in column (1, 1): its stop on floor `top` over a water
// column that ends at the pool stops listed (floor, type).
struct River : ::testing::Test {
    std::unique_ptr<Tower> t = emptyTower(6);

    ElevatorControlRef riverStart(std::int32_t top, SceneHandle flap) {
        ElevatorControlRef m = machine(*t, {Coordinates(top, 1, 1)});
        (*m->ElevatorStops)[0]->elevatorType = "RIVERstart";
        (*m->ElevatorStops)[0]->zapadnia = flap;
        t->at(Coordinates(top, 1, 1)).SpecialFunction.funcRiverStart = true;
        return m;
    }
    void waterEnd(std::int32_t floor, const char* type) {
        ElevatorControlRef m = machine(*t, {Coordinates(floor, 1, 1)});
        (*m->ElevatorStops)[0]->elevatorType = type;
        t->at(Coordinates(floor, 1, 1)).SpecialFunction.funcRiverEnd = true;
    }
};

TEST_F(River, TheTrapdoorOpensItsFlapAndDropsTheHeroIntoTheFirstPoolBelow) {
    riverStart(5, 77);
    waterEnd(3, "ELEVATOR");  // a water end that is no pool is passed by
    waterEnd(1, "BASEN");
    waterEnd(0, "BASEN");
    const TrapdoorDrop drop = trapdoorDrop(*t, Coordinates(5, 1, 1));
    EXPECT_TRUE(drop.machine);
    EXPECT_EQ(drop.flap, 77u);
    EXPECT_EQ(drop.landing, Landing::Pool);
    EXPECT_EQ(drop.pool, Coordinates(1, 1, 1));
}

TEST_F(River, APoolCabinBelowTakesTheHero) {
    riverStart(5, 77);
    ElevatorControlRef pool = machine(*t, {Coordinates(2, 1, 1), Coordinates(0, 1, 1)}, 0);
    (*pool->ElevatorStops)[0]->elevatorType = "ELEVATORbasen";
    (*pool->ElevatorStops)[0]->ElevatorGameObject = 55;
    (*pool->ElevatorStops)[1]->elevatorType = "ELEVATORbasen";
    t->at(Coordinates(0, 1, 1)).SpecialFunction.funcRiverEnd = true;
    const TrapdoorDrop drop = trapdoorDrop(*t, Coordinates(5, 1, 1));
    EXPECT_EQ(drop.landing, Landing::Cabin);
    EXPECT_EQ(drop.cabin, 55u) << "the pool machine's cabin, at its default stop";
}

TEST_F(River, WithoutAPoolOrAFlapNothingIsMissedOrRead) {
    riverStart(5, NoSceneObject);  // the trapdoor piece was never placed
    const TrapdoorDrop drop = trapdoorDrop(*t, Coordinates(5, 1, 1));
    EXPECT_TRUE(drop.machine);
    EXPECT_EQ(drop.flap, NoSceneObject);
    EXPECT_EQ(drop.landing, Landing::None);

    // A default position that names a cell without a machine.
    t->at(Coordinates(5, 1, 1)).ElevatorPanel->DefaultPositionCoordinates = shareCopy(Coordinates(4, 3, 3));
    EXPECT_EQ(trapdoorDrop(*t, Coordinates(5, 1, 1)).flap, NoSceneObject);
    EXPECT_FALSE(trapdoorDrop(*t, Coordinates(5, 2, 2)).machine);
}

// A trapdoor cabin: the flap rides in the cabin at the default stop, and
// the drop starts from there whichever stop the hero presses at.
TEST_F(River, ATrapdoorCabinOpensTheFlapOfItsDefaultStop) {
    ElevatorControlRef cab = machine(*t, {Coordinates(5, 1, 1), Coordinates(4, 1, 1), Coordinates(3, 1, 1)}, 0);
    for (auto& stop : *cab->ElevatorStops) stop->elevatorType = "ELEVATORzapadnia";
    (*cab->ElevatorStops)[0]->zapadnia = 91;
    t->at(Coordinates(3, 1, 1)).SpecialFunction.funcRiverStart = true;
    waterEnd(0, "BASEN");
    const TrapdoorDrop drop = trapdoorDrop(*t, Coordinates(3, 1, 1));
    EXPECT_EQ(drop.flap, 91u);
    EXPECT_EQ(drop.landing, Landing::Pool);
    EXPECT_EQ(drop.pool, Coordinates(0, 1, 1));
}

}  // namespace
}  // namespace game
