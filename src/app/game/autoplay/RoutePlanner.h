// Which move the automatic player makes next: the points still to visit
// that the hero can reach, one at a time, the nearest first among those
// after which every other one and the end can still be reached (drops and
// lifts only go one way), then the end. Moves that did not work in play
// are left out from then on. Plain rules over the level's moves; no engine.
//
// Planning keeps what it learnt between calls, so a long level costs about
// one search of the hero's surroundings per move: the moves out of each
// cell as cell keys, which cells can reach which points (the graph's
// strongly connected parts, each with the set of points it leads to), and
// the last answer. A refused move drops only what depends on it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/game/autoplay/PlayGraph.h"

namespace game::autoplay {

struct PlanStep {
    Move move;           // the first move of the road to the goal
    Coordinates goal;    // the point (or the end) the road leads to
    bool toEnd = false;  // the goal is the end: every reachable point is visited
    int moves = 0;       // moves on the road

    bool operator==(const PlanStep&) const = default;
};

class RoutePlanner {
public:
    explicit RoutePlanner(MoveSource& graph);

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
    using Key = std::int32_t;
    using Bits = std::vector<std::uint64_t>;

    // The cells the moves out of `key` lead to, by move index; -1 for a
    // refused move or one that leaves the level.
    const std::vector<Key>& edges(Key key);
    Key keyOf(const Coordinates& c) const { return Key(graph_.cellKey(c)); }
    Coordinates cellOf(Key key) const;

    // The points' own numbering for the reach sets; a new one forgets them.
    void learnPoints(const std::vector<Coordinates>& points);
    // The strongly connected parts of everything reachable from `from`.
    void connect(Key from);
    bool reaches(Key from, Key to);

    // Breadth first from `from` (the fewest taps and presses) until every
    // cell of the first depth holding a wanted cell is found; answers the
    // wanted cell found first in `wanted`'s order, -1 when none is reached.
    Key nearest(Key from, const std::vector<Key>& wanted);
    PlanStep firstStep(Key from, Key goal);

    MoveSource& graph_;
    std::size_t cells_ = 0;
    std::set<std::pair<Key, std::size_t>> refused_;  // (from cell, move index)

    std::vector<std::vector<Key>> edges_;
    std::vector<bool> edgesKnown_;

    // Points numbered for the reach sets, and each part's set.
    std::unordered_map<Key, std::size_t> pointIndex_;
    std::vector<Key> points_;
    std::vector<std::int32_t> part_;  // by cell: its part, -1 not yet seen
    std::vector<Bits> partReach_;     // by part: the points it leads to

    // The search's marks, kept between searches: a cell is marked in this
    // search when its stamp is the search's.
    std::vector<std::uint32_t> stamp_;
    std::uint32_t searchStamp_ = 0;
    std::vector<Key> parent_;
    std::vector<std::int32_t> parentMove_;
    std::vector<std::int32_t> depth_;
    std::vector<std::int32_t> rank_;  // by cell: its place among the wanted cells, -1 not wanted

    // The last answer and what it was asked.
    struct Asked {
        bool valid = false;
        Coordinates hero;
        std::vector<Coordinates> pointsLeft;
        Coordinates end;
        std::optional<PlanStep> step;
    } asked_;
};

}  // namespace game::autoplay
