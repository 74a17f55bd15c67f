// The route walk: a randomised depth-first walk from the end cell that lays
// every road cell of the level. Each move must pass IsPossibleToGo; the walk
// records depths, dead ends and the deepest cell. Runs once per fresh tower.
#include "generator/TowerGenerator.h"
#include "generator/Neighbours.h"

namespace game {
namespace {

constexpr int MaxWalkSteps = 10'000'000;

// The first step goes one cell horizontally towards the middle of the axis
// on which the end cell lies nearer to the low wall.
Coordinates firstStepFrom(const Coordinates& end, std::int32_t width, std::int32_t depth) {
    Coordinates next = end;
    if (end.X < end.Z) {
        next.X += (end.X > width / 2) ? -1 : 1;
    } else {
        next.Z += (end.Z > depth / 2) ? -1 : 1;
    }
    return next;
}

void markWalked(Field& cell, std::int32_t number) {
    cell.Road = 1;
    cell.isTransit = true;
    cell.Number = number;
}

}  // namespace

void TowerGenerator::RouteGenerate() {
    FirstStep();
    for (int i = 0; i < MaxWalkSteps && NewStep(); ++i) {
    }
}

void TowerGenerator::FirstStep() {
    Tower& t = tower_;
    if (t.stos.empty()) {
        const std::int32_t x = Tower::GetRandomInt(0, t.X - 1);
        const std::int32_t y = Tower::GetRandomInt(0, t.Y - 1);
        const std::int32_t z = Tower::GetRandomInt(0, t.Z - 1);
        t.stos.push(Step{Coordinates(y, x, z), {}});
    }
    const Coordinates end = t.stos.top().Coordinates;
    if (!t.contains(end)) return;  // an empty grid has no cell to start from
    Field& endCell = t.at(end);
    markWalked(endCell, 0);
    endCell.CorrectWay = 1;
    endCell.SpecialFunction.END = true;
    t.End = end;

    // A grid only one cell wide along the chosen axis has no second cell.
    const Coordinates next = firstStepFrom(end, t.X, t.Z);
    if (!t.contains(next)) return;
    t.stos.push(Step{next, {}});
    Field& nextCell = t.at(next);
    markWalked(nextCell, 1);
    nextCell.CorrectWay = 1;
}

bool TowerGenerator::NewStep() {
    Tower& t = tower_;
    if (t.stos.empty()) return false;
    const Coordinates c = t.stos.top().Coordinates;

    std::vector<Step> candidates;
    for (const Coordinates& n : neighboursInGrid(t.TowerMatrix, c)) {
        if (t.at(n).Road != 0) continue;
        game::CanBe answer = IsPossibleToGo(n, t.visibleFromDirections);
        if (answer.Status) candidates.push_back(Step{n, std::move(answer.Cover)});
    }
    if (candidates.size() >= 2) Tower::ShuffleArray(candidates);

    Field& current = t.at(c);
    if (candidates.empty()) {
        current.Road = 1;
        current.isTransit = true;
        // Only a pop right after a move is a leaf of the walk's tree.
        if (t.ifPopThenTop) {
            current.SpecialFunction.TOP = true;
            t.TopList.push_back(shareCopy(c));
        }
        t.ifPopThenTop = false;
        t.stos.pop();
        return true;
    }

    const Step& chosen = candidates.front();
    const std::int32_t number = current.Number + 1;
    t.stos.push(Step{chosen.Coordinates, {}});
    applyCover(chosen.Cover);
    t.ifPopThenTop = true;
    markWalked(t.at(chosen.Coordinates), number);
    if (t.LongestRoad.Number < number) {
        t.LongestRoad.Where = shareCopy(chosen.Coordinates);
        t.LongestRoad.Number = number;
    }
    return true;
}

}  // namespace game
