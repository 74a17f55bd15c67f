// The automatic player's choice of moves, on small hand-made levels of a
// few cells and one-way moves (a drop, a lift): it visits the points in an
// order that leaves the rest and the end reachable, keeps the end for last,
// plans around a refused move and names the points it cannot reach; on
// random levels it answers as a fresh search by the plain rule would. And
// the closing line it prints.
#include "app/game/autoplay/AutoplayReport.h"
#include "app/game/autoplay/RoutePlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

using game::Coordinates;
using namespace game::autoplay;

// One floor of cells 0..n-1 along x; moves given as (from x, to x, kind).
class LineLevel : public MoveSource {
public:
    struct Edge {
        int from;
        int to;
        MoveKind kind;
    };
    LineLevel(int cells, std::vector<Edge> edges) : cells_(cells) {
        for (const Edge& e : edges) moves_[e.from].push_back(Move{e.kind, cell(e.from), cell(e.to), false});
    }
    static Coordinates cell(int x) { return Coordinates(0, x, 0); }

    Coordinates size() const override { return Coordinates(1, cells_, 1); }
    const std::vector<Move>& movesFrom(const Coordinates& h) override {
        static const std::vector<Move> none;
        auto it = moves_.find(h.X);
        return it == moves_.end() ? none : it->second;
    }

private:
    int cells_;
    std::map<int, std::vector<Move>> moves_;
};

// Both ways between neighbours along 0..n-1.
std::vector<LineLevel::Edge> corridor(int n) {
    std::vector<LineLevel::Edge> edges;
    for (int x = 0; x + 1 < n; ++x) {
        edges.push_back({x, x + 1, MoveKind::Walk});
        edges.push_back({x + 1, x, MoveKind::Walk});
    }
    return edges;
}

// Follows the planner's first moves until it has no more; answers the
// cells the hero came to rest in.
std::vector<int> playOut(RoutePlanner& planner, int hero, std::vector<Coordinates> points, int end) {
    std::vector<int> rests;
    for (int guard = 0; guard < 100; ++guard) {
        const auto step = planner.next(LineLevel::cell(hero), points, LineLevel::cell(end));
        if (!step) break;
        hero = step->move.result.X;
        rests.push_back(hero);
        for (auto it = points.begin(); it != points.end(); ++it)
            if (it->X == hero) {
                points.erase(it);
                break;
            }
        if (hero == end && points.empty()) break;
    }
    return rests;
}

TEST(RoutePlannerTest, VisitsTheNearestPointFirstAndTheEndLast) {
    LineLevel level(6, corridor(6));
    RoutePlanner planner(level);
    // From 2: point 1 is nearer than point 4; the end (5) waits for both.
    const std::vector<int> rests =
        playOut(planner, 2, {LineLevel::cell(4), LineLevel::cell(1)}, 5);
    EXPECT_EQ(rests, (std::vector<int>{1, 2, 3, 4, 5}));

    const auto last = planner.next(LineLevel::cell(4), {}, LineLevel::cell(5));
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->toEnd);
    EXPECT_FALSE(planner.next(LineLevel::cell(5), {}, LineLevel::cell(5)).has_value()) << "at the end: nothing more";
}

TEST(RoutePlannerTest, TakesAOneWayDropOnlyWhenNothingIsLeftBehindIt) {
    // 0 - 1 - 2 walkable both ways; from 2 a trapdoor drops to 3, and 3 - 4
    // (the end) only lead on. Point 0 is farther than point 3, yet after
    // the drop nothing brings the hero back: 0 comes first.
    std::vector<LineLevel::Edge> edges = corridor(3);
    edges.push_back({2, 3, MoveKind::Trapdoor});
    edges.push_back({3, 4, MoveKind::Walk});
    LineLevel level(5, edges);
    RoutePlanner planner(level);
    const std::vector<int> rests = playOut(planner, 2, {LineLevel::cell(3), LineLevel::cell(0)}, 4);
    EXPECT_EQ(rests, (std::vector<int>{1, 0, 1, 2, 3, 4}));
}

TEST(RoutePlannerTest, PlansAroundARefusedMoveAndNamesWhatItCannotReach) {
    // Two ways from 0 to 2: over 1 by walking, or straight by a lift.
    std::vector<LineLevel::Edge> edges{{0, 1, MoveKind::Walk}, {1, 2, MoveKind::Walk}, {0, 2, MoveKind::Up}};
    LineLevel level(4, edges);
    RoutePlanner planner(level);
    const auto first = planner.next(LineLevel::cell(0), {}, LineLevel::cell(2));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->move.kind, MoveKind::Up) << "one move instead of two";
    planner.refuse(LineLevel::cell(0), first->move);
    const auto second = planner.next(LineLevel::cell(0), {}, LineLevel::cell(2));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->move.kind, MoveKind::Walk);
    EXPECT_EQ(second->move.result, LineLevel::cell(1));
    EXPECT_EQ(second->moves, 2);

    // Cell 3 has no way in: it is reported, and the end is still planned.
    EXPECT_EQ(planner.unreachable(LineLevel::cell(0), {LineLevel::cell(3), LineLevel::cell(1)}),
              (std::vector<Coordinates>{LineLevel::cell(3)}));
    const auto withLost = planner.next(LineLevel::cell(0), {LineLevel::cell(3)}, LineLevel::cell(2));
    ASSERT_TRUE(withLost.has_value());
    EXPECT_TRUE(withLost->toEnd);

    planner.refuse(LineLevel::cell(0), second->move);
    EXPECT_FALSE(planner.next(LineLevel::cell(0), {}, LineLevel::cell(2)).has_value()) << "no way left";
}

TEST(RoutePlannerTest, WithNoSafeOrderItKeepsTheEndReachable) {
    // From 0 two one-way drops, to 1 and to 2; only 2 leads on to the end 3.
    // Visiting both is impossible: 1 is given up, the end is not.
    LineLevel level(4, {{0, 1, MoveKind::Trapdoor}, {0, 2, MoveKind::Trapdoor}, {2, 3, MoveKind::Walk}});
    RoutePlanner planner(level);
    const auto step = planner.next(LineLevel::cell(0), {LineLevel::cell(1), LineLevel::cell(2)}, LineLevel::cell(3));
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->goal, LineLevel::cell(2));
}

// A small block of cells with random one-way moves: some both ways, some
// only one way, some cells cut off.
class RandomLevel : public MoveSource {
public:
    explicit RandomLevel(std::uint32_t seed) : moves_(std::size_t(kCells)) {
        std::mt19937 random(seed);
        for (int from = 0; from < kCells; ++from) {
            const int count = int(random() % 5);
            for (int i = 0; i < count; ++i) {
                const int to = int(random() % std::uint32_t(kCells + 2));  // past the end: out of the level
                const auto kind = MoveKind(random() % 6);
                moves_[std::size_t(from)].push_back(Move{kind, cellOf(from), cellOf(to), false});
                if (to < kCells && random() % 3 == 0)
                    moves_[std::size_t(to)].push_back(Move{MoveKind::Walk, cellOf(to), cellOf(from), false});
            }
        }
    }
    static constexpr int kCells = 2 * 4 * 3;
    static Coordinates cellOf(int i) { return Coordinates(i / 12, (i / 3) % 4, i % 3); }

    Coordinates size() const override { return Coordinates(2, 4, 3); }
    const std::vector<Move>& movesFrom(const Coordinates& h) override {
        static const std::vector<Move> none;
        return contains(h) ? moves_[std::size_t(cellKey(h))] : none;
    }

private:
    std::vector<std::vector<Move>> moves_;
};

// The plain rule the planner must keep to, searched afresh every time: a
// breadth-first search from the hero and one from every goal.
class ReferencePlanner {
public:
    explicit ReferencePlanner(MoveSource& graph) : graph_(graph) {}
    void refuse(const Coordinates& from, const Move& move) {
        const std::vector<Move>& moves = graph_.movesFrom(from);
        for (std::size_t i = 0; i < moves.size(); ++i)
            if (moves[i] == move) refused_.insert({graph_.cellKey(from), i});
    }
    std::optional<PlanStep> next(const Coordinates& hero, const std::vector<Coordinates>& pointsLeft,
                                 const Coordinates& end) {
        const Search fromHero = search(hero);
        std::vector<Coordinates> goals;
        for (const Coordinates& p : pointsLeft)
            if (p != hero && fromHero.reached(p) && std::find(goals.begin(), goals.end(), p) == goals.end())
                goals.push_back(p);
        if (goals.empty()) {
            if (hero == end || !fromHero.reached(end)) return std::nullopt;
            PlanStep step = firstStep(fromHero, hero, end);
            step.toEnd = true;
            return step;
        }
        const Coordinates* best = nullptr;
        std::tuple<bool, std::size_t, int> bestScore{false, 0, 0};
        for (const Coordinates& g : goals) {
            const Search after = search(g);
            std::size_t others = 0;
            for (const Coordinates& o : goals) others += o != g && after.reached(o) ? 1 : 0;
            const std::tuple<bool, std::size_t, int> score{after.reached(end), others, -fromHero.depthOf(g)};
            if (best == nullptr || score > bestScore) {
                best = &g;
                bestScore = score;
            }
        }
        return firstStep(fromHero, hero, *best);
    }
    std::vector<Coordinates> unreachable(const Coordinates& hero, const std::vector<Coordinates>& points) {
        const Search fromHero = search(hero);
        std::vector<Coordinates> out;
        for (const Coordinates& p : points)
            if (p != hero && !fromHero.reached(p)) out.push_back(p);
        return out;
    }

private:
    struct Search {
        MoveSource* graph;
        std::map<std::int64_t, std::pair<Coordinates, std::size_t>> parent;  // cell: (parent cell, move index)
        std::map<std::int64_t, int> depth;
        bool reached(const Coordinates& c) const { return graph->contains(c) && depth.count(graph->cellKey(c)) != 0; }
        int depthOf(const Coordinates& c) const { return depth.at(graph->cellKey(c)); }
    };
    Search search(const Coordinates& from) {
        Search s{&graph_, {}, {}};
        if (!graph_.contains(from)) return s;
        s.depth[graph_.cellKey(from)] = 0;
        std::deque<Coordinates> open{from};
        while (!open.empty()) {
            const Coordinates c = open.front();
            open.pop_front();
            const std::vector<Move>& moves = graph_.movesFrom(c);
            for (std::size_t i = 0; i < moves.size(); ++i) {
                const Coordinates r = moves[i].result;
                if (refused_.count({graph_.cellKey(c), i}) != 0 || s.reached(r) || !graph_.contains(r)) continue;
                s.depth[graph_.cellKey(r)] = s.depthOf(c) + 1;
                s.parent[graph_.cellKey(r)] = {c, i};
                open.push_back(r);
            }
        }
        return s;
    }
    PlanStep firstStep(const Search& s, const Coordinates& from, const Coordinates& goal) {
        PlanStep step;
        step.goal = goal;
        step.moves = s.depthOf(goal);
        Coordinates c = goal;
        std::size_t move = 0;
        while (c != from) {
            const auto& p = s.parent.at(graph_.cellKey(c));
            move = p.second;
            c = p.first;
        }
        step.move = graph_.movesFrom(from)[move];
        return step;
    }

    MoveSource& graph_;
    std::set<std::pair<std::int64_t, std::size_t>> refused_;
};

// The planner keeps what it learnt between calls (the moves as cell keys,
// which cells reach which points, the last answer, the searches' marks):
// across many levels, heroes set down anywhere (a landing where no plan
// went), points collected and moves refused on the way, every answer is
// the plain rule's.
TEST(RoutePlannerTest, KeepingWhatItLearntAnswersAsPlanningAfreshDoes) {
    int plansCompared = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandomLevel level(seed);
        RoutePlanner planner(level);
        ReferencePlanner reference(level);
        std::mt19937 random(seed * 7919u);
        const auto anyCell = [&random] { return RandomLevel::cellOf(int(random() % RandomLevel::kCells)); };
        std::vector<Coordinates> points;
        for (int i = 0; i < 6; ++i) points.push_back(anyCell());
        points.push_back(Coordinates(5, 0, 0));  // outside the level
        const Coordinates end = anyCell();
        Coordinates hero = anyCell();
        for (int turn = 0; turn < 40; ++turn) {
            const std::optional<PlanStep> got = planner.next(hero, points, end);
            const std::optional<PlanStep> want = reference.next(hero, points, end);
            ASSERT_EQ(got.has_value(), want.has_value()) << "seed " << seed << " turn " << turn;
            EXPECT_EQ(planner.next(hero, points, end), got) << "asked again, the same answer";
            ASSERT_EQ(planner.unreachable(hero, points), reference.unreachable(hero, points)) << "seed " << seed;
            if (!got) {
                hero = anyCell();
                continue;
            }
            ++plansCompared;
            ASSERT_EQ(*got, *want) << "seed " << seed << " turn " << turn;
            switch (random() % 6) {
            case 0:  // the move did nothing in play
                planner.refuse(hero, got->move);
                reference.refuse(hero, got->move);
                break;
            case 1:  // it left the hero somewhere else
                hero = anyCell();
                break;
            default:
                hero = got->move.result;
                points.erase(std::remove(points.begin(), points.end(), hero), points.end());
            }
        }
    }
    EXPECT_GT(plansCompared, 1000) << "the random levels give plans to compare";
}

TEST(AutoplayReportTest, TheClosingLineSaysWhatWasDoneAndWhatStoppedIt) {
    AutoplayReport r;
    r.level = 3;
    r.finished = true;
    r.ended = true;
    r.targetsVisited = r.targetsALL = 2;
    r.specialsVisited = 0;
    r.specialsALL = 1;
    r.taps = 14;
    r.presses = 2;
    r.turns = 1;
    r.gameSeconds = 61.44;
    EXPECT_EQ(autoplayLine(r), "autoplay: level 3 finished yes, targets 2/2, specials 0/1, taps 14, presses 2, "
                               "turns 1, game time 61.4 s");
    EXPECT_EQ(autoplayExitCode(r), 0);

    r.finished = false;
    r.stuck = "cell [2,3,4] (Walk from [2,3,3]: no point on screen selects it)";
    EXPECT_EQ(autoplayLine(r), "autoplay: level 3 finished no, targets 2/2, specials 0/1, taps 14, presses 2, "
                               "turns 1, game time 61.4 s, could not get past cell [2,3,4] (Walk from [2,3,3]: "
                               "no point on screen selects it)");
    EXPECT_EQ(autoplayExitCode(r), 1);

    AutoplayReport cut = r;
    cut.finished = true;  // what the player had seen when the frames ran out
    cut.ended = false;
    cut.stuck.clear();
    const AutoplayReport closing = closingReport(cut);
    EXPECT_FALSE(closing.finished);
    EXPECT_EQ(closing.stuck, "the time given: the frames ran out");
}

}  // namespace
