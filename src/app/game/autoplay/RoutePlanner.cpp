// The automatic player's choice of the next move (see the header).
#include "app/game/autoplay/RoutePlanner.h"

#include <algorithm>
#include <deque>
#include <tuple>

namespace game::autoplay {

void RoutePlanner::refuse(const Coordinates& from, const Move& move) {
    const std::vector<Move>& moves = graph_.movesFrom(from);
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (moves[i] == move) refused_.insert({graph_.cellKey(from), i});
}

Coordinates RoutePlanner::cellOf(std::int64_t key) const {
    const Coordinates t = graph_.size();
    const auto z = std::int32_t(key % t.Z);
    const auto x = std::int32_t((key / t.Z) % t.X);
    const auto y = std::int32_t(key / (std::int64_t(t.Z) * t.X));
    return Coordinates(y, x, z);
}

// Breadth first over moves: the fewest taps and presses.
RoutePlanner::Search RoutePlanner::search(const Coordinates& from) {
    const Coordinates t = graph_.size();
    const std::size_t cells = std::size_t(t.X) * std::size_t(t.Y) * std::size_t(t.Z);
    Search s{std::vector<std::int64_t>(cells, -1), std::vector<int>(cells, -1), std::vector<int>(cells, 0)};
    if (!graph_.contains(from)) return s;
    const std::int64_t start = graph_.cellKey(from);
    s.parent[std::size_t(start)] = start;
    std::deque<std::int64_t> open{start};
    while (!open.empty()) {
        const std::int64_t key = open.front();
        open.pop_front();
        const std::vector<Move>& moves = graph_.movesFrom(cellOf(key));
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (refused_.count({key, i}) != 0 || !graph_.contains(moves[i].result)) continue;
            const std::int64_t next = graph_.cellKey(moves[i].result);
            if (s.parent[std::size_t(next)] != -1) continue;
            s.parent[std::size_t(next)] = key;
            s.parentMove[std::size_t(next)] = int(i);
            s.depth[std::size_t(next)] = s.depth[std::size_t(key)] + 1;
            open.push_back(next);
        }
    }
    return s;
}

bool RoutePlanner::reached(const Search& s, const Coordinates& c) const {
    return graph_.contains(c) && s.parent[std::size_t(graph_.cellKey(c))] != -1;
}

PlanStep RoutePlanner::firstStep(const Search& s, const Coordinates& from, const Coordinates& goal) {
    const std::int64_t start = graph_.cellKey(from);
    std::int64_t key = graph_.cellKey(goal);
    PlanStep step;
    step.goal = goal;
    step.moves = s.depth[std::size_t(key)];
    while (s.parent[std::size_t(key)] != start) key = s.parent[std::size_t(key)];
    step.move = graph_.movesFrom(from)[std::size_t(s.parentMove[std::size_t(key)])];
    return step;
}

std::optional<PlanStep> RoutePlanner::next(const Coordinates& hero, const std::vector<Coordinates>& pointsLeft,
                                           const Coordinates& end) {
    const Search fromHero = search(hero);
    std::vector<Coordinates> goals;
    for (const Coordinates& p : pointsLeft)
        if (p != hero && reached(fromHero, p) && std::find(goals.begin(), goals.end(), p) == goals.end())
            goals.push_back(p);
    if (goals.empty()) {
        if (hero == end || !reached(fromHero, end)) return std::nullopt;
        PlanStep step = firstStep(fromHero, hero, end);
        step.toEnd = true;
        return step;
    }
    // Best: the end and every other goal stay reachable after it; then the
    // most of them; then the nearest.
    const Coordinates* best = nullptr;
    std::tuple<bool, std::size_t, int> bestScore{false, 0, 0};
    for (const Coordinates& g : goals) {
        const Search after = search(g);
        std::size_t others = 0;
        for (const Coordinates& o : goals) others += o != g && reached(after, o) ? 1 : 0;
        const int depth = fromHero.depth[std::size_t(graph_.cellKey(g))];
        const std::tuple<bool, std::size_t, int> score{reached(after, end), others, -depth};
        if (best == nullptr || score > bestScore) {
            best = &g;
            bestScore = score;
        }
    }
    return firstStep(fromHero, hero, *best);
}

std::vector<Coordinates> RoutePlanner::unreachable(const Coordinates& hero, const std::vector<Coordinates>& points) {
    const Search fromHero = search(hero);
    std::vector<Coordinates> out;
    for (const Coordinates& p : points)
        if (p != hero && !reached(fromHero, p)) out.push_back(p);
    return out;
}

}  // namespace game::autoplay
