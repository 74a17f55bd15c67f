// The automatic player's choice of moves, on small hand-made levels of a
// few cells and one-way moves (a drop, a lift): it visits the points in an
// order that leaves the rest and the end reachable, keeps the end for last,
// plans around a refused move and names the points it cannot reach. And the
// closing line it prints.
#include "app/game/autoplay/AutoplayReport.h"
#include "app/game/autoplay/RoutePlanner.h"

#include <gtest/gtest.h>

#include <map>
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
