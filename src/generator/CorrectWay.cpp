// The correct way and false roads: the deepest cell of the walk becomes the
// start, the walk descends the cells' numbers back to the end cell marking the
// correct way, and every road that branches off is labelled with the number
// of the correct-way cell it leaves from. The passes follow the game's exact
// rules, quirks included, because the labels decide shortcuts and points.
#include <stack>

#include "generator/Neighbours.h"
#include "generator/TowerGenerator.h"

namespace game {
namespace {

constexpr int MaxCorrectWayPasses = 10'000'000;
constexpr int MaxBranchPops = 10'000'000;

}  // namespace

bool TowerGenerator::WalkCorrectly() {
    Tower& t = tower_;
    if (!t.LongestRoad.Where) return false;

    Coordinates b = *t.LongestRoad.Where;
    std::int32_t n = t.LongestRoad.Number;
    t.Start = b;
    t.at(b).SpecialFunction.START = true;
    t.at(b).isTransit = true;

    std::vector<CoordinatesRef> kept;
    for (const CoordinatesRef& top : t.TopList) {
        if (!(*top == t.Start)) kept.push_back(top);
    }
    t.TopList = std::move(kept);
    t.at(b).SpecialFunction.TOP = false;

    if (n < -1) return true;
    for (int pass = 0; pass < MaxCorrectWayPasses; ++pass) {
        t.at(b).CorrectWay = 1;
        // The list is the one of the cell the pass began at, even when a
        // match moves b in the middle of it.
        const NeighbourList list = neighboursInGrid(t.TowerMatrix, b);
        for (const Coordinates& c : list) {
            const Field& cell = t.at(c);
            if (cell.Number == n - 1) {
                b = c;
                n = cell.Number;
            } else if (cell.Number != -1 && cell.Road == 1 && cell.CorrectWay == 0) {
                labelFalseRoad(c);
            }
        }
        if (n < 1) {
            --n;
            if (n < -1) break;
        }
    }
    return true;
}

void TowerGenerator::labelFalseRoad(const Coordinates& first) {
    Tower& t = tower_;
    const std::int32_t s = t.at(first).Number - 1;
    t.at(first).SourceNnumber = s;

    std::stack<Coordinates, std::vector<Coordinates>> branches;
    branches.push(first);
    for (int pops = 0; pops < MaxBranchPops && !branches.empty(); ++pops) {
        Coordinates p = branches.top();
        branches.pop();
        // Each look labels at least the cell it moves to, so this ends
        // within the number of cells.
        while (!t.at(p).SpecialFunction.TOP) {
            NeighbourList qualifying;
            for (const Coordinates& c : neighboursInGrid(t.TowerMatrix, p)) {
                Field& cell = t.at(c);
                if (cell.Number > s && cell.SourceNnumber == -1) {
                    cell.SourceNnumber = s;
                    qualifying.cells[qualifying.count++] = c;
                }
            }
            if (qualifying.count == 0) break;
            for (std::size_t i = 0; i + 1 < qualifying.count; ++i) branches.push(qualifying.cells[i]);
            p = qualifying.cells[qualifying.count - 1];
        }
    }
}

}  // namespace game
