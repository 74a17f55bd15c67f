// The automatic player's choice of the next move (see the header).
#include "app/game/autoplay/RoutePlanner.h"

#include <algorithm>
#include <tuple>

namespace game::autoplay {

namespace {

// Points are packed 64 to a word: point 70 is bit 6 of word 1.
bool hasBit(const std::vector<std::uint64_t>& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1u; }
void setBit(std::vector<std::uint64_t>& bits, std::size_t i) { bits[i / 64] |= std::uint64_t(1) << (i % 64); }

}  // namespace

// The tables are sized here once and indexed by cell key, so the graph must keep its size; -1
// stands for none. A level with an empty side gets no cells, and contains() then refuses every
// cell before a table is touched.
RoutePlanner::RoutePlanner(MoveSource& graph) : graph_(graph) {
    const Coordinates t = graph_.size();
    cells_ = t.X > 0 && t.Y > 0 && t.Z > 0 ? std::size_t(t.X) * std::size_t(t.Y) * std::size_t(t.Z) : 0;
    edges_.resize(cells_);
    edgesKnown_.assign(cells_, false);
    part_.assign(cells_, -1);
    stamp_.assign(cells_, 0);
    parent_.assign(cells_, -1);
    parentMove_.assign(cells_, -1);
    depth_.assign(cells_, 0);
    rank_.assign(cells_, -1);
}

// Undoes cellKey(). With width 4 and depth 3, the cell x 2, y 1, z 1 has key (1 * 4 + 2) * 3 + 1 =
// 19, and back: 19 % 3 = 1, 19 / 3 % 4 = 2, 19 / 12 = 1.
Coordinates RoutePlanner::cellOf(Key key) const {
    const Coordinates t = graph_.size();
    const auto z = std::int32_t(key % t.Z);
    const auto x = std::int32_t((key / t.Z) % t.X);
    const auto y = std::int32_t(key / (std::int64_t(t.Z) * t.X));
    return Coordinates(y, x, z);
}

// Entry i belongs to move i of movesFrom(), so a refused move, or one that leaves the level, stays
// as -1 instead of being dropped; firstStep() relies on the matching index. Filling another cell
// does not move this list, so callers may hold the reference meanwhile.
const std::vector<RoutePlanner::Key>& RoutePlanner::edges(Key key) {
    const auto k = std::size_t(key);
    if (!edgesKnown_[k]) {
        const std::vector<Move>& moves = graph_.movesFrom(cellOf(key));
        std::vector<Key> out(moves.size(), -1);
        for (std::size_t i = 0; i < moves.size(); ++i)
            if (refused_.count({key, i}) == 0 && graph_.contains(moves[i].result)) out[i] = keyOf(moves[i].result);
        edges_[k] = std::move(out);
        edgesKnown_[k] = true;
    }
    return edges_[k];
}

void RoutePlanner::refuse(const Coordinates& from, const Move& move) {
    if (!graph_.contains(from)) return;
    const Key key = keyOf(from);
    const std::vector<Move>& moves = graph_.movesFrom(from);
    bool changed = false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Every equal move of the cell is refused. One refused before changes nothing, so
        // repeating a refusal keeps the work already done.
        if (!(moves[i] == move) || !refused_.insert({key, i}).second) continue;
        changed = true;
        // A list already built is blanked in place; one not built yet picks the refusal up from
        // refused_ in edges().
        if (edgesKnown_[std::size_t(key)]) edges_[std::size_t(key)][i] = -1;
    }
    if (!changed) return;
    // Which cell reaches which point may have changed anywhere upstream.
    std::fill(part_.begin(), part_.end(), -1);
    partReach_.clear();
    // The same question may now have another answer, so the remembered one must not be given
    // again.
    asked_.valid = false;
}

// Gives each new point the next bit number, which it keeps. Reach sets built earlier lack that bit
// and may be a word too short, so a new point discards them all; points must therefore be learned
// before connect() runs.
void RoutePlanner::learnPoints(const std::vector<Coordinates>& points) {
    bool added = false;
    for (const Coordinates& p : points) {
        if (!graph_.contains(p)) continue;
        if (pointIndex_.emplace(keyOf(p), points_.size()).second) {
            points_.push_back(keyOf(p));
            added = true;
        }
    }
    if (!added) return;
    std::fill(part_.begin(), part_.end(), -1);
    partReach_.clear();
}

// Tarjan's strongly connected parts, without recursion. A part is complete
// only after every part it leads to, so its reach set is its own points and
// its successors' sets. Cells already in a part were reached from an
// earlier start; nothing they reach is new, so their parts stay valid.
void RoutePlanner::connect(Key from) {
    if (part_[std::size_t(from)] >= 0) return;
    // Rounded up: 64 points take one word, 65 take two.
    const std::size_t words = (points_.size() + 63) / 64;
    std::vector<std::int32_t> index(cells_, -1);
    std::vector<std::int32_t> low(cells_, 0);
    std::vector<bool> onStack(cells_, false);
    std::vector<Key> stack;
    std::vector<std::pair<Key, std::size_t>> calls;  // (cell, next move to follow)
    std::int32_t counter = 0;
    auto enter = [&](Key v) {
        index[std::size_t(v)] = low[std::size_t(v)] = counter++;
        stack.push_back(v);
        onStack[std::size_t(v)] = true;
        calls.emplace_back(v, 0);
    };
    enter(from);
    while (!calls.empty()) {
        const Key v = calls.back().first;
        const std::vector<Key>& out = edges(v);
        bool descended = false;
        while (calls.back().second < out.size()) {
            // The position is kept in the call entry, so the cell resumes at its next move after a
            // descent.
            const Key w = out[calls.back().second++];
            if (w < 0 || part_[std::size_t(w)] >= 0) continue;
            if (index[std::size_t(w)] < 0) {
                enter(w);
                descended = true;
                break;
            }
            if (onStack[std::size_t(w)]) low[std::size_t(v)] = std::min(low[std::size_t(v)], index[std::size_t(w)]);
        }
        if (descended) continue;
        calls.pop_back();
        // Does what returning from a recursive call would: the parent takes over the lowest index
        // its child could get back to.
        if (!calls.empty()) {
            const auto u = std::size_t(calls.back().first);
            low[u] = std::min(low[u], low[std::size_t(v)]);
        }
        // A cell that can get back to an earlier one waits on the stack; its part is closed by the
        // part's first cell, whose low equals its own index.
        if (low[std::size_t(v)] != index[std::size_t(v)]) continue;
        const auto part = std::int32_t(partReach_.size());
        partReach_.emplace_back(words, 0);
        Bits& reach = partReach_.back();
        // Everything from v to the top of the stack is the part. base() points one past the match,
        // hence the minus one: in a, b, v, c it gives 3, and v is at 2.
        const std::size_t first = std::size_t(std::find(stack.rbegin(), stack.rend(), v).base() - stack.begin()) - 1;
        for (std::size_t i = first; i < stack.size(); ++i) {
            const Key m = stack[i];
            part_[std::size_t(m)] = part;
            onStack[std::size_t(m)] = false;
            const auto point = pointIndex_.find(m);
            if (point != pointIndex_.end()) setBit(reach, point->second);
        }
        // A second pass, because all members need their part number first: a move to an unmarked
        // member would look up part -1.
        for (std::size_t i = first; i < stack.size(); ++i)
            for (const Key w : edges(stack[i])) {
                if (w < 0) continue;
                const std::int32_t other = part_[std::size_t(w)];
                if (other == part) continue;
                const Bits& theirs = partReach_[std::size_t(other)];
                for (std::size_t b = 0; b < words; ++b) reach[b] |= theirs[b];
            }
        stack.resize(first);
    }
}

// Answers no for a point that learnPoints() has not been given, whether or not a way exists.
bool RoutePlanner::reaches(Key from, Key to) {
    const auto point = pointIndex_.find(to);
    if (point == pointIndex_.end()) return false;
    connect(from);
    return hasBit(partReach_[std::size_t(part_[std::size_t(from)])], point->second);
}

// Breadth-first search for the wanted cell fewest moves away; a tie goes to the one listed first,
// and -1 means none was found. The start itself is not tested. The parents and depths it leaves
// behind are what firstStep() reads, so the two calls belong together.
RoutePlanner::Key RoutePlanner::nearest(Key from, const std::vector<Key>& wanted) {
    // A new stamp makes the marks of earlier searches stale without clearing them. When the
    // counter wraps to 0 they are cleared, or old marks could match again.
    if (++searchStamp_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        searchStamp_ = 1;
    }
    const std::uint32_t s = searchStamp_;
    // Filled from the back, so a cell listed twice keeps its earlier rank.
    for (std::size_t i = wanted.size(); i-- > 0;) rank_[std::size_t(wanted[i])] = std::int32_t(i);
    stamp_[std::size_t(from)] = s;
    parent_[std::size_t(from)] = from;
    depth_[std::size_t(from)] = 0;
    std::vector<Key> open{from};
    std::int32_t foundDepth = -1;
    std::size_t bestRank = wanted.size();
    Key best = -1;
    for (std::size_t head = 0; head < open.size(); ++head) {
        const Key v = open[head];
        // Every cell of the depth where a wanted one was found is marked.
        if (foundDepth >= 0 && depth_[std::size_t(v)] >= foundDepth) break;
        const std::vector<Key>& out = edges(v);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Key w = out[i];
            if (w < 0 || stamp_[std::size_t(w)] == s) continue;
            stamp_[std::size_t(w)] = s;
            parent_[std::size_t(w)] = v;
            parentMove_[std::size_t(w)] = std::int32_t(i);
            depth_[std::size_t(w)] = depth_[std::size_t(v)] + 1;
            open.push_back(w);
            const std::int32_t rank = rank_[std::size_t(w)];
            // Say two wanted cells lie two moves away and the one ranked 1 is met first: the one
            // ranked 0 still replaces it, since the search stops at the first cell of depth 2
            // taken from the queue.
            if (rank >= 0 && std::size_t(rank) < bestRank) {
                foundDepth = depth_[std::size_t(w)];
                bestRank = rank;
                best = w;
            }
        }
    }
    // The ranks are shared between searches, so they go back to -1 for the next one.
    for (const Key k : wanted) rank_[std::size_t(k)] = -1;
    return best;
}

// Walks the parents back from the goal to the cell right after the start. For h, a, b, goal it
// stops at a and returns the move from h to a, with 3 moves in all. The goal must differ from the
// start and have been found by the latest nearest().
PlanStep RoutePlanner::firstStep(Key from, Key goal) {
    PlanStep step;
    step.goal = cellOf(goal);
    step.moves = depth_[std::size_t(goal)];
    Key key = goal;
    while (parent_[std::size_t(key)] != from) key = parent_[std::size_t(key)];
    step.move = graph_.movesFrom(cellOf(from))[std::size_t(parentMove_[std::size_t(key)])];
    return step;
}

std::optional<PlanStep> RoutePlanner::next(const Coordinates& hero, const std::vector<Coordinates>& pointsLeft,
                                           const Coordinates& end) {
    // Nothing changed since the last answer (a wait, a look round): the same.
    if (asked_.valid && asked_.hero == hero && asked_.end == end && asked_.pointsLeft == pointsLeft)
        return asked_.step;
    // Stored without a step first, so an early return with no answer is remembered as well.
    asked_ = Asked{true, hero, pointsLeft, end, std::nullopt};
    if (!graph_.contains(hero)) return std::nullopt;
    std::vector<Coordinates> known = pointsLeft;
    known.push_back(end);
    learnPoints(known);
    const Key h = keyOf(hero);
    connect(h);
    const Bits& fromHero = partReach_[std::size_t(part_[std::size_t(h)])];
    const bool endInLevel = graph_.contains(end);
    const bool endReached = endInLevel && hasBit(fromHero, pointIndex_.at(keyOf(end)));

    std::vector<Key> goals;
    for (const Coordinates& p : pointsLeft) {
        // The hero's own cell is no goal: it is zero moves away, and firstStep() would have no
        // move to name.
        if (p == hero || !graph_.contains(p)) continue;
        const Key k = keyOf(p);
        if (hasBit(fromHero, pointIndex_.at(k)) && std::find(goals.begin(), goals.end(), k) == goals.end())
            goals.push_back(k);
    }
    if (goals.empty()) {
        // Points that cannot be reached do not hold the hero back: with no reachable one left, the
        // way leads to the end. There is no step when the hero stands there or cannot get there.
        if (hero == end || !endReached) return std::nullopt;
        const Key e = keyOf(end);
        nearest(h, {e});
        PlanStep step = firstStep(h, e);
        step.toEnd = true;
        asked_.step = step;
        return step;
    }
    // Best: the end and every other goal stay reachable after it; then the
    // most of them; then the nearest (the first in order among the nearest).
    Bits goalBits(partReach_.front().size(), 0);
    for (const Key g : goals) setBit(goalBits, pointIndex_.at(g));
    std::vector<std::pair<bool, std::size_t>> scores;
    std::pair<bool, std::size_t> bestScore{false, 0};
    for (const Key g : goals) {
        // No connect() is needed here: a goal reachable from the hero was given its part when the
        // hero's cell was connected.
        const Bits& after = partReach_[std::size_t(part_[std::size_t(g)])];
        std::size_t others = 0;
        for (std::size_t b = 0; b < after.size(); ++b) others += std::size_t(__builtin_popcountll(after[b] & goalBits[b]));
        // The end is compared first, so a goal that keeps it reachable beats one that cuts it off,
        // however many points that one leaves. The count includes the goal itself, hence the minus
        // one. If A leads to B but B not back to A, and both reach the end, A scores 1 and B 0, so
        // A comes first even when B is nearer.
        const std::pair<bool, std::size_t> score{endInLevel && hasBit(after, pointIndex_.at(keyOf(end))), others - 1};
        scores.push_back(score);
        bestScore = std::max(bestScore, score);
    }
    std::vector<Key> best;
    for (std::size_t i = 0; i < goals.size(); ++i)
        if (scores[i] == bestScore) best.push_back(goals[i]);
    const Key goal = nearest(h, best);
    asked_.step = firstStep(h, goal);
    return asked_.step;
}

// Keeps the order given and leaves out the hero's own cell. With the hero outside the level every
// other point counts as unreachable, and the tests run in an order that asks for keys just of
// cells inside it.
std::vector<Coordinates> RoutePlanner::unreachable(const Coordinates& hero, const std::vector<Coordinates>& points) {
    std::vector<Coordinates> out;
    const bool inLevel = graph_.contains(hero);
    if (inLevel) {
        learnPoints(points);
        connect(keyOf(hero));
    }
    for (const Coordinates& p : points)
        if (p != hero && (!inLevel || !graph_.contains(p) || !reaches(keyOf(hero), keyOf(p)))) out.push_back(p);
    return out;
}

}  // namespace game::autoplay
