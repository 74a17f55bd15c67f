// The hero's arrival handler (`Main::showRange`) and the road search
// (`Main::findRoad`) at levels 10, 100 and 1000, in the running game on the
// headless backend (saved levels of PCG32 seed 1, the level standing), at
// two cells of each level: `cell` 0 is the hero's start cell, 1 the cell
// of the level whose reachable range is the largest (found by the range
// rules over every cell one can stand on; cells with a gift on show or the
// end are left out, so every iteration is the same arrival):
//   BM_ArrivalHandler: the whole handler, its two saves included (the hero
//     file, written with fsync as in play).
//   BM_ArrivalWithoutWrites: the handler's steps in its own order, less
//     the saves: the arrival registered, the machine buttons, the old range
//     taken down, the new range marked and its markers shown, the machines
//     in range called. The handler of an arrival without a visit is this
//     plus BM_ArrivalSaves/file:0.
//   BM_ArrivalRules: the same steps' rules alone, no scene object touched.
//   BM_ArrivalSaves: the hero file (`file` 0, every arrival) and the points
//     file (1, an arrival that visits a point) as the handler writes them.
//   BM_FindRoad: a road from the cell to the eight cells of its range whose
//     roads are the longest, in turn.
// Counters: range = cells marked; road = mean road length. Figures go to
// docs/PERFORMANCE.md. Must not change the game's code paths it times.
#include "PlayBenchGame.h"

#include "engine/GameObject.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "play/PathFinding.h"
#include "play/ReachableRange.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 1;
// Far cells a road is searched to.
constexpr std::size_t kRoadTargets = 8;

game::Main& controller() { return *game::Main::immortal; }
game::Tower& tower() { return *controller().tower; }

bool giftOnShow(engine::Engine& engine, const game::Field& f) {
    const engine::GameObject* gift = game::sceneObject(&engine, f.gift);
    return gift != nullptr && gift->activeSelf();
}

// The cell with the largest range: every cell one can stand on, flooded by
// the range rules alone (the live range taken down first).
game::Coordinates widestRangeCell(engine::Engine& engine) {
    controller().cleanRange();
    game::Tower& t = tower();
    game::Coordinates best = *t.heroPosition;
    std::size_t bestSize = 0;
    std::vector<game::Coordinates> range;
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z) {
                const game::Coordinates c(y, x, z);
                const game::Field& f = t.at(c);
                if (!f.isTransit || f.SpecialFunction.END || giftOnShow(engine, f)) continue;
                game::markRange(t, range, c);
                if (range.size() > bestSize) {
                    bestSize = range.size();
                    best = c;
                }
                game::clearRange(t, range);
            }
    return best;
}

// A running game at `level` and the arrival cell of the case; the cell's
// range is shown once before timing starts.
struct ArrivalScene {
    std::unique_ptr<bench::PlayGame> game;
    game::Coordinates cell;
    bool ok = false;

    ArrivalScene(int level, bool widest, const std::string& name) {
        game = std::make_unique<bench::PlayGame>(bench::freshLevelCopy(level, kSeed, name));
        if (!game->standLevel() || !controller().tower || !tower().heroPosition) return;
        cell = widest ? widestRangeCell(game->engine) : *tower().heroPosition;
        controller().showRange(cell);
        ok = true;
    }
};

void setActive(engine::Engine& engine, game::SceneHandle handle, bool on) {
    if (engine::GameObject* object = game::sceneObject(&engine, handle)) object->setActive(on);
}

void BM_ArrivalHandler(benchmark::State& state) {
    ArrivalScene scene(int(state.range(0)), state.range(1) != 0, "arrival");
    if (!scene.ok) return state.SkipWithError("the level did not stand");
    for (auto _ : state) controller().showRange(scene.cell);
    state.counters["range"] = double(controller().activated.size());
}

void BM_ArrivalWithoutWrites(benchmark::State& state) {
    ArrivalScene scene(int(state.range(0)), state.range(1) != 0, "arrival-no-writes");
    if (!scene.ok) return state.SkipWithError("the level did not stand");
    engine::Engine& engine = scene.game->engine;
    const game::Coordinates c = scene.cell;
    for (auto _ : state) {
        game::Main& m = controller();
        const game::Arrival arrival = game::registerArrival(m, c, giftOnShow(engine, tower().at(c)));
        if (arrival.buttons == game::MachineButtons::Set) m.setElevatorUI(c);
        else m.closeElevatorUI(c);
        m.cleanRange();
        game::markRange(tower(), m.activated, c);
        for (game::SceneHandle marker : game::rangeMarkersOf(tower(), m.activated)) setActive(engine, marker, true);
        game::callMachinesInRange(tower(), m.activated, c);
    }
    state.counters["range"] = double(controller().activated.size());
}

void BM_ArrivalRules(benchmark::State& state) {
    ArrivalScene scene(int(state.range(0)), state.range(1) != 0, "arrival-rules");
    if (!scene.ok) return state.SkipWithError("the level did not stand");
    const game::Coordinates c = scene.cell;
    std::size_t markers = 0;
    for (auto _ : state) {
        game::Main& m = controller();
        benchmark::DoNotOptimize(game::registerArrival(m, c, false));
        markers = game::clearRange(tower(), m.activated).size();
        game::markRange(tower(), m.activated, c);
        markers += game::rangeMarkersOf(tower(), m.activated).size();
        game::callMachinesInRange(tower(), m.activated, c);
        benchmark::DoNotOptimize(markers);
    }
    state.counters["range"] = double(controller().activated.size());
}

void BM_ArrivalSaves(benchmark::State& state) {
    ArrivalScene scene(int(state.range(0)), false, "arrival-saves");
    if (!scene.ok) return state.SkipWithError("the level did not stand");
    const bool points = state.range(1) != 0;
    const game::SaveFolder folder = controller().saveFolder();
    for (auto _ : state) {
        const game::SaveReport report = points ? game::savePoints(controller(), folder)
                                               : game::saveHeroLocalization(controller(), folder);
        if (!report.ok) return state.SkipWithError("the save failed");
    }
}

void BM_FindRoad(benchmark::State& state) {
    ArrivalScene scene(int(state.range(0)), state.range(1) != 0, "road");
    if (!scene.ok) return state.SkipWithError("the level did not stand");
    // The range's cells by the length of their road, longest first.
    std::vector<std::pair<std::size_t, game::Coordinates>> byLength;
    for (const game::Coordinates& c : controller().activated) {
        const std::size_t length = controller().findRoad(scene.cell, c).size();
        if (length > 0) byLength.emplace_back(length, c);
    }
    if (byLength.empty()) return state.SkipWithError("the range has no road");
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    byLength.resize(std::min(byLength.size(), kRoadTargets));
    std::size_t next = 0;
    std::size_t walked = 0;
    for (auto _ : state) {
        auto road = controller().findRoad(scene.cell, byLength[next].second);
        walked += road.size();
        benchmark::DoNotOptimize(road);
        next = (next + 1) % byLength.size();
    }
    state.counters["range"] = double(controller().activated.size());
    state.counters["road"] = double(walked) / double(state.iterations());
}

BENCHMARK(BM_ArrivalHandler)
    ->ArgNames({"level", "cell"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_ArrivalWithoutWrites)
    ->ArgNames({"level", "cell"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrivalRules)
    ->ArgNames({"level", "cell"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrivalSaves)
    ->ArgNames({"level", "file"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_FindRoad)
    ->ArgNames({"level", "cell"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
