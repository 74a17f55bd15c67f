// Frame CPU along a whole climb: the automatic player plays a level from
// its start to its end (PCG32 seed 1, the running game on the headless
// backend) and every frame's engine CPU time (the game's own frame; the
// player's planning runs after it and is outside) is filed under the floor
// the hero stands on. Prints one row per tenth of the tower (floors, frames,
// median and 99th percentile) so a frame that grows with the floors climbed
// shows at a glance; counters: the first standing second's median (start_ms),
// the worst tenth's median (worst_tenth_ms) and their ratio (growth).
//   BM_Climb/level:100, /level:300, /level:1000
#include "PlayBenchGame.h"

#include "app/game/autoplay/AutoplayHands.h"
#include "app/game/autoplay/AutoplayReport.h"
#include "engine/GameObject.h"
#include "play/Main.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kFrameLimit = 864000;
constexpr int kTenths = 10;

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

float heroHeight(bench::PlayGame& game) {
    const game::Main* main = game::Main::immortal;
    if (main == nullptr || !main->tower) return -1.0f;
    const engine::GameObject* hero = game::sceneObject(&game.engine, main->tower->heroObject);
    return hero != nullptr ? hero->transform().position().y : -1.0f;
}

void BM_Climb(benchmark::State& state) {
    const int level = int(state.range(0));
    std::vector<std::vector<double>> byTenth(kTenths);
    std::vector<double> start;
    int startTenth = 0;
    bool finished = false;
    for (auto _ : state) {
        state.PauseTiming();
        bench::PlayGame game(bench::freshLevelCopy(level, kSeed, "climb"));
        if (!game.standLevel()) return state.SkipWithError("the level did not stand");
        for (int i = 0; i < 60; ++i) {
            game.frame();
            start.push_back(game.engine.lastFrameCpuSeconds() * 1000.0);
        }
        startTenth = std::clamp(int(heroHeight(game) * float(kTenths) / float(level)), 0, kTenths - 1);
        state.ResumeTiming();
        game::autoplay::AutoplayRun run;
        game::autoplay::startAutoplay(game.engine, &run);
        for (int i = 0; i < kFrameLimit && !game.engine.quitRequested(); ++i) {
            game.frame();
            const float y = heroHeight(game);
            if (y < 0.0f) continue;
            const int tenth = std::clamp(int(y * float(kTenths) / float(level)), 0, kTenths - 1);
            byTenth[std::size_t(tenth)].push_back(game.engine.lastFrameCpuSeconds() * 1000.0);
        }
        finished = !run.played.empty() ? run.played.front().finished : run.current.finished;
    }
    std::printf("\nlevel %d: engine frame cpu by the hero's floor\n| floors | frames | median ms | p99 ms |\n|---|---|---|---|\n",
                level);
    double worst = 0.0;
    for (int t = 0; t < kTenths; ++t) {
        const std::vector<double>& frames = byTenth[std::size_t(t)];
        const double median = percentile(frames, 0.5);
        if (!frames.empty()) worst = std::max(worst, median);
        std::printf("| %d-%d | %zu | %.4f | %.4f |\n", t * level / kTenths, (t + 1) * level / kTenths - 1,
                    frames.size(), median, percentile(frames, 0.99));
    }
    const double startMs = percentile(start, 0.5);
    const double firstTenthMs = percentile(byTenth[std::size_t(startTenth)], 0.5);
    state.counters["start_ms"] = startMs;
    state.counters["first_tenth_ms"] = firstTenthMs;
    state.counters["worst_tenth_ms"] = worst;
    state.counters["growth_over_start"] = startMs > 0.0 ? worst / startMs : 0.0;
    state.counters["growth_over_floors"] = firstTenthMs > 0.0 ? worst / firstTenthMs : 0.0;
    state.counters["finished"] = finished ? 1.0 : 0.0;
    if (!finished) state.SkipWithError("the automatic player did not finish the level");
}

}  // namespace

BENCHMARK(BM_Climb)->ArgName("level")->Arg(100)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
