// The correct way and false roads: start selection, the descending passes
// with their labelling, and the removal of short stubs and vertical runs.
#include <gtest/gtest.h>

#include "TowerFixture.h"

namespace game {
namespace {

using fixture::addDeadEnd;
using fixture::makeTower;
using fixture::road;
using fixture::roadRun;

// One floor: the correct way runs along z = 0 from the end (x 0) to x 5;
// a two-cell false road leaves x 2 towards +z.
std::unique_ptr<Tower> branchedRoad() {
    auto t = makeTower(1);
    roadRun(*t, {Coordinates(0, 0, 0), Coordinates(0, 1, 0), Coordinates(0, 2, 0), Coordinates(0, 3, 0),
                 Coordinates(0, 4, 0), Coordinates(0, 5, 0)});
    // Numbering goes on from the fork: x 2 has number 2, so the branch cells get 3 and 4. That
    // stays below the 5 at x 5, which keeps the far end of the main run the deepest cell.
    roadRun(*t, {Coordinates(0, 2, 1), Coordinates(0, 2, 2)}, 3);
    t->at(Coordinates(0, 0, 0)).SpecialFunction.END = true;
    // Only x 0 and x 1 are marked beforehand; marking x 2 to x 5 is left to the walk, so a test
    // that finds them marked has seen the walk do it.
    t->at(Coordinates(0, 0, 0)).CorrectWay = 1;
    t->at(Coordinates(0, 1, 0)).CorrectWay = 1;
    addDeadEnd(*t, Coordinates(0, 2, 2));
    addDeadEnd(*t, Coordinates(0, 5, 0));
    // The walk takes its start from this record. A tower without it is refused, as the test
    // without a deepest cell shows.
    t->LongestRoad.Where = shareCopy(Coordinates(0, 5, 0));
    t->LongestRoad.Number = 5;
    return t;
}

TEST(WalkCorrectlyTest, MarksStartCorrectWayAndFalseRoadLabels) {
    auto t = branchedRoad();
    // Asserted rather than expected, because the checks below look up the cell at Start, which
    // only a successful walk sets.
    ASSERT_TRUE(TowerGenerator(*t).WalkCorrectly());
    EXPECT_EQ(t->Start, Coordinates(0, 5, 0));
    const Field& start = t->at(t->Start);
    EXPECT_TRUE(start.SpecialFunction.START);
    EXPECT_FALSE(start.SpecialFunction.TOP) << "the deepest dead end is no longer one";
    ASSERT_EQ(t->TopList.size(), 1u);
    EXPECT_EQ(*t->TopList[0], Coordinates(0, 2, 2));
    for (int x = 0; x <= 5; ++x) EXPECT_EQ(t->at(Coordinates(0, x, 0)).CorrectWay, 1) << x;
    for (int z = 1; z <= 2; ++z) {
        EXPECT_EQ(t->at(Coordinates(0, 2, z)).CorrectWay, 0);
        EXPECT_EQ(t->at(Coordinates(0, 2, z)).SourceNnumber, 2) << "labelled with the fork's number";
    }
    EXPECT_EQ(t->at(Coordinates(0, 1, 1)).Number, -1) << "the pass that matched an empty cell wrote nothing to it";
}

TEST(WalkCorrectlyTest, FalseRoadTouchingOnlyTheEndIsLeftUnlabelledWhenTheEndPassIsSkipped) {
    // The second cell (x 1) lists the end and then an empty cell with number
    // -1, which matches while n is 0; the end cell's own pass never runs.
    auto t = branchedRoad();
    // Number 1 follows the end's 0, so this is a properly numbered one-cell branch; its missing
    // label comes from the skipped pass, not from a gap in the numbers.
    road(*t, Coordinates(0, 0, 1), 1);  // a branch off the end cell only
    ASSERT_TRUE(TowerGenerator(*t).WalkCorrectly());
    EXPECT_EQ(t->at(Coordinates(0, 0, 1)).SourceNnumber, -1);
}

TEST(WalkCorrectlyTest, WalkWithoutADeepestCellChangesNothing) {
    // LongestRoad is left unset here although there is a road with a dead end: the dead end alone
    // does not give the walk a start.
    auto t = makeTower(1);
    roadRun(*t, {Coordinates(0, 3, 3), Coordinates(0, 4, 3)});
    addDeadEnd(*t, Coordinates(0, 4, 3));
    EXPECT_FALSE(TowerGenerator(*t).WalkCorrectly());
    EXPECT_EQ(t->Start, Coordinates());
    EXPECT_FALSE(t->at(Coordinates()).SpecialFunction.START);
    EXPECT_EQ(t->TopList.size(), 1u);
}

// The length of a false road is number minus sourceNumber, the latter being the number of the cell
// it forks from; -1 means the road was never labelled. The cells of otherRoad only supply road
// above or below the dead end.
struct RemoverCase {
    const char* name;
    int floors;
    Coordinates deadEnd;
    int number, sourceNumber;
    std::vector<Coordinates> otherRoad;
    bool removed;
};

TEST(ToShortFalseRoadRemoverTest, RemovesStubsAndShortVerticalRunEnds) {
    // The first two rows test the length rule: 4 - 3 = 1 cell is removed, 5 - 3 = 2 cells stay.
    // The later rows use 9 - 2 = 7, far too long for that rule, so only the vertical neighbours
    // decide: a single road cell directly above or below means removal, while a second one beyond
    // it, or road on both sides, keeps the dead end.
    const RemoverCase cases[] = {
        {"one-cell stub", 1, Coordinates(0, 3, 3), 4, 3, {}, true},
        {"two-cell false road", 1, Coordinates(0, 3, 3), 5, 3, {}, false},
        {"unlabelled, judged by the vertical rules", 1, Coordinates(0, 3, 3), 5, -1, {}, false},
        {"floor 0, road above only", 3, Coordinates(0, 3, 3), 9, 2, {Coordinates(1, 3, 3)}, true},
        {"floor 0, road two above", 3, Coordinates(0, 3, 3), 9, 2, {Coordinates(1, 3, 3), Coordinates(2, 3, 3)}, false},
        {"top floor, road below only", 3, Coordinates(2, 3, 3), 9, 2, {Coordinates(1, 3, 3)}, true},
        {"middle, road above and below", 3, Coordinates(1, 3, 3), 9, 2, {Coordinates(0, 3, 3), Coordinates(2, 3, 3)},
         false},
        {"road two below too", 4, Coordinates(2, 3, 3), 9, 2, {Coordinates(1, 3, 3), Coordinates(0, 3, 3)}, false},
    };
    for (const RemoverCase& c : cases) {
        auto t = makeTower(c.floors);
        road(*t, c.deadEnd, c.number, c.sourceNumber);
        addDeadEnd(*t, c.deadEnd);
        for (const Coordinates& r : c.otherRoad) road(*t, r, 1);
        // Each tower holds one dead end, so the returned count of removals can only be 1 or 0.
        EXPECT_EQ(TowerGenerator(*t).toShortFalseRoadRemover(), c.removed ? 1 : 0) << c.name;
        EXPECT_EQ(t->TopList.empty(), c.removed) << c.name;
        const Field& cell = t->at(c.deadEnd);
        if (c.removed) {
            EXPECT_EQ(cell.Road, 0) << c.name;
            EXPECT_EQ(cell.Number, -1) << c.name;
            EXPECT_FALSE(cell.isTransit) << c.name;
            EXPECT_FALSE(cell.SpecialFunction.TOP) << c.name;
        }
        // A removal takes away the dead-end cell alone, even when the rest of the vertical run is
        // a single cell.
        for (const Coordinates& r : c.otherRoad) EXPECT_EQ(t->at(r).Road, 1) << c.name << ": neighbours stay";
    }
}

}  // namespace
}  // namespace game
