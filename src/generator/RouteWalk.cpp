// The route walk: a randomised depth-first walk from the end cell that lays
// every road cell of the level. Each move must pass the legality test
// (Legality.h, the rules of IsPossibleToGo); the walk records depths, dead
// ends and the deepest cell. Runs once per fresh tower. A walk keeps a packed
// road layer and its scratch lists for all of its steps, so a step reads
// bytes instead of whole cells and allocates nothing once the lists have
// grown; a single NewStep builds them for itself.
#include "generator/Legality.h"
#include "generator/Neighbours.h"
#include "generator/TowerGenerator.h"

namespace game {

// One visibility side the chosen move takes from a cell.
struct SideLoss {
    Coordinates cell;
    std::size_t side = 0;
};

// A legal move and where its losses lie in WalkScratch::losses.
struct WalkCandidate {
    Coordinates cell;
    std::size_t lossesFrom = 0;
    std::size_t lossesTo = 0;
};

struct WalkScratch {
    explicit WalkScratch(const Tower& t) : layer(t) {}

    RoadLayer layer;  // kept in step with every road cell and dead end the walk lays
    std::vector<Coordinates> sight;
    std::vector<SideLoss> losses;
    std::vector<WalkCandidate> candidates;
};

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
    WalkScratch scratch(tower_);
    for (int i = 0; i < MaxWalkSteps && walkStep(scratch); ++i) {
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
    WalkScratch scratch(tower_);
    return walkStep(scratch);
}

bool TowerGenerator::walkStep(WalkScratch& s) {
    Tower& t = tower_;
    if (t.stos.empty()) return false;
    const Coordinates c = t.stos.top().Coordinates;

    s.candidates.clear();
    s.losses.clear();
    for (const Coordinates& n : neighboursInGrid(t.TowerMatrix, c)) {
        if (s.layer.isTaken(n)) continue;
        const std::size_t from = s.losses.size();
        const bool legal = isPossibleToGo(t, s.layer, n, t.visibleFromDirections, s.sight,
                                          [&](const Coordinates& cell, std::size_t side, std::string_view) {
                                              if (side < VisibleFromMap::KeyCount) s.losses.push_back({cell, side});
                                          });
        if (legal) {
            s.candidates.push_back(WalkCandidate{n, from, s.losses.size()});
        } else {
            s.losses.resize(from);
        }
    }
    if (s.candidates.size() >= 2) Tower::shuffleAsArray(s.candidates);

    Field& current = t.at(c);
    if (s.candidates.empty()) {
        current.Road = 1;
        current.isTransit = true;
        s.layer.markRoad(c);
        // Only a pop right after a move is a leaf of the walk's tree.
        if (t.ifPopThenTop) {
            current.SpecialFunction.TOP = true;
            s.layer.markDeadEnd(c);
            t.TopList.push_back(shareCopy(c));
        }
        t.ifPopThenTop = false;
        t.stos.pop();
        return true;
    }

    const WalkCandidate chosen = s.candidates.front();
    const std::int32_t number = current.Number + 1;
    t.stos.push(Step{chosen.cell, {}});
    for (std::size_t i = chosen.lossesFrom; i < chosen.lossesTo; ++i) {
        t.at(s.losses[i].cell).VisibleFrom.setAt(s.losses[i].side, false);
    }
    t.ifPopThenTop = true;
    markWalked(t.at(chosen.cell), number);
    s.layer.markRoad(chosen.cell);
    if (t.LongestRoad.Number < number) {
        t.LongestRoad.Where = shareCopy(chosen.cell);
        t.LongestRoad.Number = number;
    }
    return true;
}

}  // namespace game
