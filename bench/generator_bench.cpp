// Benchmark of the whole generation loop (walk, correct way, stairs,
// shortcuts, points, retries, bricks) for levels 1, 10, 100 and 1000 with
// fixed seeds, so runs compare like with like. Figures: docs/PERFORMANCE.md.
#include <benchmark/benchmark.h>

#include <memory>

#include "generator/GenerationLoop.h"
#include "model/RandomSource.h"

namespace {

void BM_GenerateLevel(benchmark::State& state) {
    const auto level = static_cast<std::int32_t>(state.range(0));
    std::uint64_t seed = 1;
    std::int64_t attempts = 0;
    for (auto _ : state) {
        // A fresh seed per iteration averages over towers; the sequence of
        // seeds is the same on every run.
        game::RandomSourceScope scope(std::make_unique<game::Pcg32Random>(seed++));
        game::GenerationStats stats;
        auto tower = game::generateLevel(level, &stats);
        benchmark::DoNotOptimize(tower.get());
        attempts += stats.attempts;
    }
    state.counters["attempts"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GenerateLevel)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
