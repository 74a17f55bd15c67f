// Stairs: each of the twelve shapes, the cells that must stay clear, the
// vertical-run limits, and what starisDrawer marks.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::makeTower;
using fixture::road;

// C = (0, 3, 3) and A = (1, 3, 3) in a two-floor tower (T lies outside).
const Coordinates C(0, 3, 3), A(1, 3, 3);
// A is the cell straight above C. E and W are one step along x from C, N and S one step along z;
// the names with a leading A are the same neighbours one floor up.
const Coordinates E(0, 4, 3), W(0, 2, 3), N(0, 3, 4), S(0, 3, 2);
const Coordinates AE(1, 4, 3), AW(1, 2, 3), AN(1, 3, 4), AS(1, 3, 2);

// Lays C and A and then every walked cell with the same number 3, so the cases differ only in
// where the roads lie.
std::unique_ptr<Tower> column(const std::vector<Coordinates>& walked, int floors = 2) {
    auto t = makeTower(floors);
    road(*t, C, 1);
    road(*t, A, 2);
    for (const Coordinates& w : walked) road(*t, w, 3);
    return t;
}

// The side of the lower road sets the rotation: E 180, W 0, N 90, S -90. The upper road sets the
// type: opposite the lower one is SIMPLE, and a turn gives one of the two angular types. Four
// lower sides with three upper ones each make the twelve cases.
TEST(IsThatStairsTest, EachShapeGivesItsTypeAndRotation) {
    struct Case {
        Coordinates lower, upper;
        const char* type;
        float rotation;
    };
    const Case cases[] = {
        {E, AW, "SIMPLE", 180}, {W, AE, "SIMPLE", 0}, {N, AS, "SIMPLE", 90}, {S, AN, "SIMPLE", -90},
        {E, AS, "RewerseStairsAngular", 180}, {E, AN, "StairsAngular", 180}, {W, AS, "StairsAngular", 0},
        {W, AN, "RewerseStairsAngular", 0}, {S, AE, "StairsAngular", -90}, {N, AE, "RewerseStairsAngular", 90},
        {S, AW, "RewerseStairsAngular", -90}, {N, AW, "StairsAngular", 90},
    };
    for (const Case& c : cases) {
        auto t = column({c.lower, c.upper});
        const ObjectExist answer = TowerGenerator(*t).isThatStairs(C.Y, C.X, C.Z);
        EXPECT_TRUE(answer.exist) << c.type << " " << c.rotation;
        EXPECT_EQ(answer.type, c.type) << c.rotation;
        EXPECT_FLOAT_EQ(answer.Rotate.y, c.rotation) << c.type;
        EXPECT_FLOAT_EQ(answer.Rotate.x, 0.0f);
    }
}

TEST(IsThatStairsTest, ShapesThatDoNotFit) {
    struct Case {
        const char* name;
        std::vector<Coordinates> walked;
        int floors;
    };
    // E with AW alone is a valid SIMPLE stair, so each row that adds a third cell shows that this
    // cell spoils it. In the last row the added cell continues the column above A.
    const Case cases[] = {
        {"nothing beside", {}, 2},
        {"straight with a walked side cell", {E, AW, N}, 2},
        {"straight with a walked upper side cell", {E, AW, AS}, 2},
        {"entered and left on the same side", {E, AE}, 2},
        {"three-cell run, lower pair", {E, AW, Coordinates(2, 3, 3)}, 3},
    };
    for (const Case& c : cases) {
        auto t = column(c.walked, c.floors);
        EXPECT_FALSE(TowerGenerator(*t).isThatStairs(C.Y, C.X, C.Z).exist) << c.name;
    }
    // The upper pair of a three-cell run has its cell below walked.
    auto t = makeTower(3);
    // Without C, the roads east of A and west of the cell above it would form a straight stair. C
    // below makes the run three cells high, so the upper pair is refused as well.
    road(*t, C, 1);
    road(*t, A, 2);
    road(*t, Coordinates(2, 3, 3), 3);
    road(*t, Coordinates(1, 4, 3), 4);
    road(*t, Coordinates(2, 2, 3), 5);
    EXPECT_FALSE(TowerGenerator(*t).isThatStairs(1, 3, 3).exist);

    // With one floor there is no cell above C, so nothing may be drawn and the search must not
    // leave the grid.
    auto oneFloor = makeTower(1);
    road(*oneFloor, C, 1);
    road(*oneFloor, E, 2);
    TowerGenerator(*oneFloor).starisDrawer();
    EXPECT_TRUE(oneFloor->at(C).ObjectsToDraw.empty());
}

TEST(StarisDrawerTest, MarksTheStairAndTheCellAbove) {
    auto t = column({E, AW});
    TowerGenerator(*t).starisDrawer();
    const Field& lower = t->at(C);
    ASSERT_EQ(lower.ObjectsToDraw.size(), 1u);
    // The type SIMPLE is drawn under the name Stairs, while the angular type below keeps its own
    // name.
    EXPECT_EQ(lower.ObjectsToDraw[0].Name, "Stairs");
    EXPECT_FALSE(lower.ObjectsToDraw[0].Parent.has_value());
    EXPECT_FLOAT_EQ(lower.ObjectsToDraw[0].Rotate.y, 180.0f);
    EXPECT_TRUE(lower.SpecialFunction.isStairs);
    EXPECT_TRUE(lower.Forbiddenzone);
    EXPECT_TRUE(lower.draw);
    // The stair takes up both cells but is drawn once: the lower cell carries the object and
    // isStairs, and the upper one is only hidden. Both are forbidden.
    EXPECT_FALSE(t->at(A).draw);
    EXPECT_TRUE(t->at(A).Forbiddenzone);
    EXPECT_FALSE(t->at(A).SpecialFunction.isStairs);
    EXPECT_TRUE(t->at(E).ObjectsToDraw.empty());

    auto angular = column({W, AN});
    TowerGenerator(*angular).starisDrawer();
    ASSERT_EQ(angular->at(C).ObjectsToDraw.size(), 1u);
    EXPECT_EQ(angular->at(C).ObjectsToDraw[0].Name, "RewerseStairsAngular");
}

}  // namespace
}  // namespace game
