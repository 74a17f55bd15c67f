// The move-legality tests: the crowding count with its weights, the line of
// sight scan (order, reach, filters) and CanBe's side bookkeeping.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::makeTower;
using fixture::road;

// One row of the crowding table: the cells to lay around the candidate and the answer expected.
// The cells are split by kind because a plain road cell, a dead end (TOP) and the end cell (END)
// weigh differently. The same position may be plain in one row and a dead end in another, as edge
// is, so two rows can differ in weight alone.
struct CrowdingCase {
    const char* name;
    std::vector<Coordinates> roads;  // besides the cell the walk comes from, below
    std::vector<Coordinates> tops;
    std::vector<Coordinates> ends;
    bool moreTurns;
    bool allowed;
};

TEST(IsPossibleToGoTest, CrowdingCountUsesTheWeightsOfEachRule) {
    // Candidate d = (1, 3, 3) in a three-floor tower; the walk comes from the
    // cell below it. Column cells never hide d, so only crowding decides.
    const Coordinates below(0, 3, 3), above(2, 3, 3), face(1, 2, 3), edge(1, 2, 2), edge2(1, 4, 4), corner(0, 2, 2);
    // The rows sit on both sides of each limit. With moreTurns a sum of 4 passes and 5 is refused;
    // without it 2 passes and 3 is refused. Keep a passing and a failing row at each limit when a
    // weight changes.
    const CrowdingCase cases[] = {
        {"from + one more face", {above}, {}, {}, true, true},                 // 2 + 2
        {"from + two more faces", {above, face}, {}, {}, true, false},         // 2 + 2 + 2
        {"from + edge + corner", {edge, corner}, {}, {}, true, true},          // 2 + 1 + 1
        {"from + three edges", {edge, edge2, corner}, {}, {}, true, false},    // 2 + 1 + 1 + 1
        {"from + dead end on an edge", {}, {edge}, {}, true, false},           // 2 + 3
        {"end on a corner", {}, {}, {corner}, true, false},                    // 2 + 10
        {"fewer turns: from + edge", {edge}, {}, {}, false, true},             // 1 + 1
        {"fewer turns: from + edge + corner", {edge, corner}, {}, {}, false, false},  // 1 + 1 + 1
        {"fewer turns: from + dead end", {}, {edge}, {}, false, false},        // 1 + 2
    };
    // Floors of 7 x 7 are counted a word at a time, floors of 9 x 9 cell by cell.
    for (const int width : {7, 9}) {
        for (const CrowdingCase& c : cases) {
            // A fresh tower for each row and width keeps the cells of one row out of the next
            // row's count.
            Tower t(width, 3, width, true, c.moreTurns, 2);
            road(t, below, 4);
            for (const auto& r : c.roads) road(t, r, 8);
            // The flag replaces the weight of the position: edge adds 1 as plain road but 3 as a
            // dead end, which takes the sum from 3 to 5.
            for (const auto& r : c.tops) road(t, r, 8).SpecialFunction.TOP = true;
            for (const auto& r : c.ends) road(t, r, 0).SpecialFunction.END = true;
            EXPECT_EQ(TowerGenerator(t).IsPossibleToGo(Coordinates(1, 3, 3), 2).Status, c.allowed)
                << c.name << ", width " << width;
        }
    }
}

TEST(IsPossibleToGoTest, AllowedMoveCarriesCoverThenCoveredItems) {
    auto t = makeTower(3);
    road(*t, Coordinates(1, 2, 3), 4);  // beside d on its floor: d hides it and it hides d
    const CanBe answer = TowerGenerator(*t).IsPossibleToGo(Coordinates(1, 3, 3), 2);
    ASSERT_TRUE(answer.Status);
    // Stops the test on a wrong size, because the lines below index both items. In each item
    // Coordinates is the cell that loses a side: r for COVER, d itself for COVERED.
    ASSERT_EQ(answer.Cover.size(), 2u);
    EXPECT_EQ(answer.Cover[0].From, "COVER");
    EXPECT_EQ(answer.Cover[0].Coordinates, Coordinates(1, 2, 3));
    EXPECT_EQ(answer.Cover[0].VisibleFromKey, "positiveX");  // the side of r that faces d
    EXPECT_EQ(answer.Cover[1].From, "COVERED");
    EXPECT_EQ(answer.Cover[1].Coordinates, Coordinates(1, 3, 3));
    EXPECT_EQ(answer.Cover[1].VisibleFromKey, "positiveX");
}

// Lays road on each cell of the 7 x 7 floors, so a scan of this tower returns its whole reach and
// a cell absent from the list lies outside that reach.
std::unique_ptr<Tower> fullTower(int floors) {
    auto t = makeTower(floors);
    for (int y = 0; y < floors; ++y)
        for (int x = 0; x < 7; ++x)
            for (int z = 0; z < 7; ++z) road(*t, Coordinates(y, x, z), 1);
    return t;
}

// With f as the floor's distance from the cell, the expected cells lie on the two axis lines at
// distances f - 1 to f + 1. On floor 1 that is 0 to 1, five cells with the cell itself; on floor 0
// it is 0 to 2, nine cells.
TEST(IsCoverTest, ScanOrderOnEachFloor) {
    auto t = fullTower(3);
    // IsCover takes x before y while Coordinates takes y first, so 3, 1, 3 here is the cell (1, 3,
    // 3).
    const auto own = TowerGenerator(*t).IsCover(3, 1, 3, "COVER", false);
    // Floor 1 (f = 0), then floor 0 (f = 1): X line below x, Z line, X line above x.
    const std::vector<Coordinates> expected{
        Coordinates(1, 2, 3), Coordinates(1, 3, 2), Coordinates(1, 3, 3), Coordinates(1, 3, 4), Coordinates(1, 4, 3),
        Coordinates(0, 1, 3), Coordinates(0, 2, 3), Coordinates(0, 3, 1), Coordinates(0, 3, 2), Coordinates(0, 3, 3),
        Coordinates(0, 3, 4), Coordinates(0, 3, 5), Coordinates(0, 4, 3), Coordinates(0, 5, 3)};
    EXPECT_EQ(own, expected);
    // COVERED runs from the upper floors down to the cell's own floor: floor 2 opens with x - 2 =
    // 1 and floor 1 closes with x + 1 = 4.
    const auto covered = TowerGenerator(*t).IsCover(3, 1, 3, "COVERED", false);
    ASSERT_FALSE(covered.empty());
    EXPECT_EQ(covered.front(), Coordinates(2, 1, 3)) << "COVERED starts on the highest floor";
    EXPECT_EQ(covered.back(), Coordinates(1, 4, 3));
}

// From floor 2 the last floor that can give a cell is 9: f = 7 asks for distances 6 to 8, and 6 is
// the largest a corner of a 7 x 7 floor offers.
TEST(IsCoverTest, CornerCellReachesSevenAndFarFloorsGiveNothing) {
    auto t = makeTower(12);
    const Coordinates cell(2, 0, 0);
    road(*t, Coordinates(9, 0, 6), 1);   // f = 7, distance 6: inside the band
    road(*t, Coordinates(9, 6, 0), 1);
    road(*t, Coordinates(10, 0, 6), 1);  // f = 8: the band starts at 7, beyond the grid
    road(*t, Coordinates(11, 0, 0), 1);  // above the scanned floors
    const auto list = TowerGenerator(*t).IsCover(cell.X, cell.Y, cell.Z, "COVERED", false);
    // Nothing lies below x = 0, so the Z line comes first and the X line above x follows.
    const std::vector<Coordinates> expected{Coordinates(9, 0, 6), Coordinates(9, 6, 0)};
    EXPECT_EQ(list, expected);
}

TEST(IsCoverTest, WithBricksListsBricksAndSkipsElevatorShafts) {
    auto t = makeTower(1);
    road(*t, Coordinates(0, 2, 3), 1);
    road(*t, Coordinates(0, 4, 3), 1).SpecialFunction.ElevatorRoad = true;
    t->at(Coordinates(0, 3, 2)).SpecialFunction.BRICK = true;
    TowerGenerator g(*t);
    // No road is laid on the brick cell, so only the true flag brings it in. The same flag drops
    // the elevator road that the second call lists.
    EXPECT_EQ(g.IsCover(3, 0, 3, "COVER", true), (std::vector<Coordinates>{Coordinates(0, 2, 3), Coordinates(0, 3, 2)}));
    EXPECT_EQ(g.IsCover(3, 0, 3, "COVER", false), (std::vector<Coordinates>{Coordinates(0, 2, 3), Coordinates(0, 4, 3)}));
}

TEST(CanBeTest, CoverKeepsEveryHiddenRoadCellVisibleFromEnoughSides) {
    const Coordinates field(0, 3, 3), hidden(0, 2, 3);  // the hidden cell loses "positiveX"
    struct Case {
        std::vector<const char*> alreadyHidden;
        bool allowed;
    };
    // With a limit of 2 the hidden cell must keep two of its four sides: 4 - 1 = 3 and 3 - 1 = 2
    // pass, 2 - 1 = 1 is refused. In the last row nothing more is lost, so 2 remain.
    const Case cases[] = {{{}, true}, {{"negativeX"}, true}, {{"negativeX", "positiveZ"}, false},
                          {{"positiveX", "negativeX"}, true}};  // the side it would lose is already gone
    for (const Case& c : cases) {
        auto t = makeTower(1);
        Field& r = road(*t, hidden, 1);
        for (const char* side : c.alreadyHidden) r.VisibleFrom.set(side, false);
        const CanBe answer = TowerGenerator(*t).CanBe("COVER", false, {hidden}, field, 2);
        EXPECT_EQ(answer.Status, c.allowed) << c.alreadyHidden.size();
        // A refusal in a known mode still reports that mode; an unknown mode reports FALSE
        // instead.
        EXPECT_EQ(answer.From, "COVER");
        if (c.allowed) {
            // The item is expected even in the row where the side was gone beforehand.
            ASSERT_EQ(answer.Cover.size(), 1u);
            EXPECT_EQ(answer.Cover[0].VisibleFromKey, "positiveX");
            EXPECT_EQ(answer.Cover[0].Coordinates, hidden);
        }
    }
}

TEST(CanBeTest, ColumnCellsCountOnlyWhenOrthodox) {
    auto t = makeTower(2);
    road(*t, Coordinates(0, 3, 3), 1);
    TowerGenerator g(*t);
    const std::vector<Coordinates> list{Coordinates(0, 3, 3)};
    // The listed cell is straight below the field. With the second argument false it is passed
    // over; with true, COVER refuses the move.
    EXPECT_TRUE(g.CanBe("COVER", false, list, Coordinates(1, 3, 3), 2).Status);
    EXPECT_FALSE(g.CanBe("COVER", true, list, Coordinates(1, 3, 3), 2).Status);
    EXPECT_TRUE(g.CanBe("COVERED", false, list, Coordinates(1, 3, 3), 2).Status);
}

TEST(CanBeTest, CoveredAllowsOneLostSideAndSparesOuterCells) {
    auto t = makeTower(3);
    const Coordinates field(1, 3, 3);
    TowerGenerator g(*t);
    // Both cells lie at a smaller x and so cost the field the same side. It counts once, 4 - 1 = 3
    // sides left, yet each cell gets its own item.
    const CanBe oneSide = g.CanBe("COVERED", false, {Coordinates(1, 2, 3), Coordinates(2, 1, 3)}, field, 2);
    ASSERT_TRUE(oneSide.Status);
    ASSERT_EQ(oneSide.Cover.size(), 2u);
    for (const CoverItem& item : oneSide.Cover) {
        EXPECT_EQ(item.VisibleFromKey, "positiveX");
        EXPECT_EQ(item.Coordinates, field);
    }
    // One cell along x and one along z take two different sides. The 2 left are too few for
    // COVERED, although COVER accepts 2.
    EXPECT_FALSE(g.CanBe("COVERED", false, {Coordinates(1, 2, 3), Coordinates(1, 3, 4)}, field, 2).Status);
    // g was built before this change and must still see it, so the generator has to read the tower
    // live.
    t->at(field).VisibleFrom.set("negativeZ", false);  // only b + 1 sides left
    EXPECT_FALSE(g.CanBe("COVERED", false, {Coordinates(1, 2, 3)}, field, 2).Status);

    // These neighbours lie along x and along z, like the pair refused above, but the field is at x
    // = 0, z = 0 on the outer ring, so the move passes with nothing to record.
    const CanBe ring = g.CanBe("COVERED", true, {Coordinates(1, 1, 0), Coordinates(1, 0, 1)}, Coordinates(1, 0, 0), 2);
    EXPECT_TRUE(ring.Status);
    EXPECT_TRUE(ring.Cover.empty());
    EXPECT_TRUE(g.CanBe("COVERED", false, {Coordinates(2, 2, 3), Coordinates(2, 3, 4)}, Coordinates(2, 3, 3), 2).Status)
        << "the top floor is always visible";
}

TEST(CanBeTest, UnknownModeIsRefused) {
    auto t = makeTower(1);
    // The empty list holds nothing to object to, so the refusal comes from the mode alone.
    const CanBe answer = TowerGenerator(*t).CanBe("TOP", false, {}, Coordinates(0, 3, 3), 2);
    EXPECT_FALSE(answer.Status);
    EXPECT_EQ(answer.From, "FALSE");
    EXPECT_TRUE(answer.Cover.empty());
}

}  // namespace
}  // namespace game
