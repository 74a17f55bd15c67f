// Which move the automatic player makes next: the points still to visit
// that the hero can reach, one at a time, the nearest first among those
// after which every other one and the end can still be reached (drops and
// lifts only go one way), then the end. Moves that did not work in play
// are left out from then on. Plain rules over the level's moves; no engine.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/game/autoplay/PlayGraph.h"

namespace game::autoplay {

struct PlanStep {
    Move move;           // the first move of the road to the goal
    Coordinates goal;    // the point (or the end) the road leads to
    bool toEnd = false;  // the goal is the end: every reachable point is visited
    int moves = 0;       // moves on the road
};

class RoutePlanner {
public:
    explicit RoutePlanner(MoveSource& graph) : graph_(graph) {}

    // Leaves a move out of every later plan: from `from`, `move` did not
    // take the hero where it should.
    void refuse(const Coordinates& from, const Move& move);
    std::size_t refusedCount() const { return refused_.size(); }

    // The next move from `hero` with these points still to visit; none when
    // neither a point nor the end can be reached.
    std::optional<PlanStep> next(const Coordinates& hero, const std::vector<Coordinates>& pointsLeft,
                                 const Coordinates& end);

    // Of these points, the ones the hero cannot reach from `hero`.
    std::vector<Coordinates> unreachable(const Coordinates& hero, const std::vector<Coordinates>& points);

private:
    struct Search {
        std::vector<std::int64_t> parent;  // -1: not reached; the start is its own parent
        std::vector<int> parentMove;       // index into the parent's moves
        std::vector<int> depth;
    };
    Search search(const Coordinates& from);
    bool reached(const Search& s, const Coordinates& c) const;
    Coordinates cellOf(std::int64_t key) const;
    PlanStep firstStep(const Search& s, const Coordinates& from, const Coordinates& goal);

    MoveSource& graph_;
    std::set<std::pair<std::int64_t, std::size_t>> refused_;  // (from cell, move index)
};

}  // namespace game::autoplay
