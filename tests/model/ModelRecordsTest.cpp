// The level model's records: defaults at creation, the y-x-z constructor,
// the flags that count for isAllFunctionFalse, the four-key visibility map
// and the sharing that the save files rely on.
#include <gtest/gtest.h>

#include "model/Elevator.h"
#include "model/Field.h"
#include "model/TopPoint.h"

namespace game {
namespace {

TEST(CoordinatesTest, ThreeArgumentConstructorTakesFloorFirst) {
    const Coordinates c(1, 2, 3);
    EXPECT_EQ(c.Y, 1);
    EXPECT_EQ(c.X, 2);
    EXPECT_EQ(c.Z, 3);
    EXPECT_EQ(Coordinates(), Coordinates(0, 0, 0));
    // The same three numbers with Y and X swapped must not compare equal.
    EXPECT_FALSE(Coordinates(1, 2, 3) == Coordinates(2, 1, 3));
}

TEST(FieldTest, NewFieldHasTheCreationDefaults) {
    const Field f;
    EXPECT_EQ(f.Road, 0);
    // The default is -1 because 0 is a real walk number: the first cell of a route can carry it.
    EXPECT_EQ(f.Number, -1);
    EXPECT_EQ(f.SourceNnumber, -1);
    EXPECT_EQ(f.CorrectWay, 0);
    EXPECT_TRUE(f.draw);
    EXPECT_FALSE(f.isTransit);
    EXPECT_FALSE(f.Forbiddenzone);
    EXPECT_TRUE(f.ObjectsToDraw.empty());
    EXPECT_FALSE(f.ElevatorPanel);
    EXPECT_FALSE(f.HorizontalPanel);
    // The default (0, 0, 0) is also a valid cell, so these coordinates mean something only
    // together with their flags.
    EXPECT_EQ(f.SpecialFunction.ShortSTARTCoordinatesElevator, Coordinates());
    EXPECT_EQ(f.SpecialFunction.ShortENDCoordinatesElevator, Coordinates());
    EXPECT_EQ(f.SpecialFunction.ShortSTARTCoordinatesPlatform, Coordinates());
    EXPECT_EQ(f.SpecialFunction.ShortENDCoordinatesPlatform, Coordinates());
    EXPECT_TRUE(f.SpecialFunction.isAllFunctionFalse());
    const auto entries = f.VisibleFrom.toEntries();
    // The vectors are compared in order, so the sequence of the four keys is part of what is
    // checked.
    const std::vector<std::pair<std::string, bool>> expected{
        {"positiveX", true}, {"negativeX", true}, {"positiveZ", true}, {"negativeZ", true}};
    EXPECT_EQ(entries, expected);
}

// Each case sets one flag on a new Function through a pointer to member, so no flag can hide the
// effect of another.
TEST(FunctionTest, OnlyRouteFlagsCountAgainstAllFunctionFalse) {
    struct Case {
        const char* name;
        bool Function::*flag;
        bool counts;
    };
    // The first eight flags leave the answer true, so a cell with stairs or an elevator stop still
    // counts as having no function. Each of the last nine turns it false.
    const Case cases[] = {
        {"isStairs", &Function::isStairs, false},
        {"drabina", &Function::drabina, false},
        {"ElevatorRoad", &Function::ElevatorRoad, false},
        {"ElevatorStop", &Function::ElevatorStop, false},
        {"ElevatorStopWidmo", &Function::ElevatorStopWidmo, false},
        {"funcRiverStart", &Function::funcRiverStart, false},
        {"funcRiverEnd", &Function::funcRiverEnd, false},
        {"isNearToElevatorStop", &Function::isNearToElevatorStop, false},
        {"ShortSTARTelevator", &Function::ShortSTARTelevator, true},
        {"ShortENDelevator", &Function::ShortENDelevator, true},
        {"ShortSTARTplatform", &Function::ShortSTARTplatform, true},
        {"ShortENDPlatform", &Function::ShortENDPlatform, true},
        {"SHORT", &Function::SHORT, true},
        {"BRICK", &Function::BRICK, true},
        {"TOP", &Function::TOP, true},
        {"END", &Function::END, true},
        {"START", &Function::START, true},
    };
    for (const Case& c : cases) {
        Function f;
        f.*(c.flag) = true;
        EXPECT_EQ(f.isAllFunctionFalse(), !c.counts) << c.name;
    }
}

// set reports whether the key is known, and an unknown key changes nothing. A conversion to
// entries and back must give an equal map.
TEST(VisibleFromMapTest, KnownKeysOnlyAndOrderedConversion) {
    VisibleFromMap map;
    EXPECT_TRUE(map.set("negativeZ", false));
    EXPECT_FALSE(map.set("", false));
    EXPECT_FALSE(map.set("PositiveX", false));  // keys are compared exactly
    EXPECT_FALSE(map.get("negativeZ"));
    // Four keys start true and one was cleared. A count of 3 shows that the two refused calls
    // wrote nothing.
    EXPECT_EQ(map.countTrue(), 3u);
    // negativeZ was the first key written and is still the last entry: the order belongs to the
    // map, not to the writes.
    EXPECT_EQ(map.toEntries().back(), (std::pair<std::string, bool>{"negativeZ", false}));

    VisibleFromMap read;
    ASSERT_TRUE(VisibleFromMap::fromEntries(map.toEntries(), read));
    EXPECT_EQ(read, map);
}

TEST(VisibleFromMapTest, RejectsEntriesThatAreNotTheFourKeys) {
    using Entries = std::vector<std::pair<std::string, bool>>;
    // The second and third lists have the right length, so counting entries is not enough: each of
    // the four keys must appear exactly once.
    const Entries bad[] = {
        {{"positiveX", false}, {"negativeX", true}, {"positiveZ", true}},                       // missing
        {{"positiveX", false}, {"negativeX", true}, {"positiveZ", true}, {"up", true}},         // unknown
        {{"positiveX", false}, {"positiveX", true}, {"positiveZ", true}, {"negativeZ", true}},  // repeated
    };
    for (const Entries& entries : bad) {
        VisibleFromMap out;
        // Differs from the default true, so a rejected read that reset the map would be noticed.
        out.setAt(0, false);
        EXPECT_FALSE(VisibleFromMap::fromEntries(entries, out));
        EXPECT_FALSE(out.valueAt(0)) << "a rejected read leaves the map unchanged";
    }
}

// TopPoint and the machine records keep the shared pointers they are given instead of copying the
// values, so a change made through one holder is seen by the others.
TEST(SharingTest, PointAndMachineViewsShareTheirRecords) {
    auto cell = std::make_shared<Coordinates>(2, 3, 4);
    TopPoint point(cell);
    // The write goes through the test's own pointer, and the point must see it.
    cell->X = 5;
    EXPECT_EQ(point.coordonates->X, 5);
    EXPECT_FALSE(point.iWasHere);

    auto stops = std::make_shared<ElevatorStopList>();
    stops->push_back(std::make_shared<ElevatorStop>(2, cell, false, false, "DRABINA"));
    // Machine a shares its coordinates with the stop in the list. Machine b gets its own copy
    // through shareCopy, but both hold the same stop list.
    ElevatorControl a(0, cell, stops, 0, nullptr);
    ElevatorControl b(1, shareCopy(*cell), stops, 0, nullptr);
    EXPECT_EQ(a.ElevatorStops, b.ElevatorStops);
    // Compares pointers: the machine and its stop refer to one object, not to two equal ones.
    EXPECT_EQ(a.ElevatorControlCoordinates, (*a.ElevatorStops)[0]->coordinates);
    EXPECT_FALSE(a.nirestWaterPool);
    EXPECT_FALSE(a.onTarget);
    EXPECT_EQ(a.stopY, 0);
}

}  // namespace
}  // namespace game
