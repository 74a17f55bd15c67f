// The play scene at levels 10, 100 and 1000 on the headless backend
// (1080 x 1920, fixed 1/60 s steps, the renderer counting draw calls the
// way the GL renderer batches them), started by the game's own start-up
// code as `tower` starts it:
//   BM_LevelStart: a level start in a running game, from the frame the play
//     scene loads to the first frame whose floor groups are all merged: the
//     scene's objects, the level start (the saved level read, or a new one
//     generated and decoded), the save files written, the floors placed,
//     the first frame's merges and its drawing. `generated` 1: the folder
//     asks for the next level (as after the level-end panel), so the start
//     generates it; 0: the in-game menu's way back (`backToSettings`) makes
//     the start read the saved level from its files.
//   BM_FirstLevelStart: the same, as the first scene after the program
//     starts (a new engine each time), which also makes the scene's sounds
//     (the sound bank makes each on first use and keeps it).
//   BM_SteadyFrame: one frame once the level stands and the camera has
//     made its opening turn, while a finger drags across the screen (the
//     camera turns every frame); counters: draw calls, triangles, turn.
// Figures go to docs/PERFORMANCE.md. Must not copy the game's start-up.
#include "PlayBenchGame.h"
#include "PlaySceneFixture.h"

#include "app/game/GameSetup.h"
#include "play/SceneNumbers.h"
#include "app/game/StateHook.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "play/Main.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr std::uint64_t kSeed = 1;
// Frames allowed for a start or the opening turn (the turn takes at most
// three seconds of game time).
constexpr int kFrameLimit = 600;

// The folder each case starts from, made once per process.
const std::string& sourceFolder(int level, bool generated) {
    static std::map<std::pair<int, bool>, std::string> folders;
    std::string& folder = folders[{level, generated}];
    if (folder.empty()) folder = generated ? bench::nextLevelFolder(level) : bench::savedLevelFolder(level, kSeed);
    return folder;
}

bool levelIs(engine::Engine& engine, int level) { return game::playStateFacts(engine).level == level; }

void BM_LevelStart(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool generated = state.range(1) != 0;
    const std::string& source = sourceFolder(level, generated);
    bench::PlayGame game(bench::copyFolder(source, "start"));
    if (bench::runUntil([&] { return bench::levelBuilt(game.engine); }, kFrameLimit, [&] { game.frame(); }) < 0) {
        state.SkipWithError("the first level did not stand");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::copyFolder(source, "start");
        // Leaving for the menu and coming back reads the saved level again.
        if (!generated) game::Main::immortal->backToSettings = true;
        // Carried out at the start of the next frame.
        game.engine.scenes().loadScene(game::kPlaySceneNumber);
        state.ResumeTiming();
        frames = bench::runUntil([&] { return bench::levelBuilt(game.engine); }, kFrameLimit, [&] { game.frame(); });
        // The new scene's first frame places the pieces, a later one merges them.
        if (frames < 2 || !levelIs(game.engine, level)) {
            state.SkipWithError("the level did not stand");
            return;
        }
    }
    state.counters["frames"] = double(frames);
}

void BM_FirstLevelStart(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool generated = state.range(1) != 0;
    const std::string& source = sourceFolder(level, generated);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bench::PlayGame>(bench::copyFolder(source, "first"));
        state.ResumeTiming();
        frames = bench::runUntil([&] { return bench::levelBuilt(game->engine); }, kFrameLimit, [&] { game->frame(); });
        state.PauseTiming();
        const bool stood = frames >= 0 && levelIs(game->engine, level);
        game.reset();
        state.ResumeTiming();
        if (!stood) {
            state.SkipWithError("the level did not stand");
            return;
        }
    }
    state.counters["frames"] = double(frames);
}

void BM_SteadyFrame(benchmark::State& state) {
    const int level = int(state.range(0));
    bench::PlayGame game(bench::copyFolder(sourceFolder(level, false), "steady"));
    if (bench::runUntil([&] { return bench::levelStands(game.engine); }, kFrameLimit, [&] { game.frame(); }) < 0) {
        state.SkipWithError("the level did not stand");
        return;
    }
    bench::CameraTurner turner{engine::Vec2(float(kWidth), float(kHeight))};
    std::uint64_t frame = 0;
    auto turnedFrame = [&] {
        turner.feed(frame++, game.engine.input());
        game.frame();
    };
    for (int i = 0; i < 10; ++i) turnedFrame();  // the drag under way
    double turned = 0.0;
    double wallSeconds = 0.0;
    std::size_t maxCalls = 0;
    float yaw = bench::cameraYaw(game.engine);
    for (auto _ : state) {
        turnedFrame();
        state.PauseTiming();
        const float now = bench::cameraYaw(game.engine);
        turned += std::abs(std::remainder(double(now) - double(yaw), 360.0));
        yaw = now;
        wallSeconds += game.engine.lastFrameWallSeconds();
        maxCalls = std::max(maxCalls, game.backend.headlessRenderer().lastStats().drawCalls);
        state.ResumeTiming();
    }
    const engine::FrameStats stats = game.backend.headlessRenderer().lastStats();
    const double frames = double(state.iterations());
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["max_draw_calls"] = double(maxCalls);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["engine_ms"] = wallSeconds * 1000.0 / frames;  // the engine's own figure
    state.counters["turn_deg_per_frame"] = turned / frames;
}

BENCHMARK(BM_LevelStart)
    ->ArgNames({"level", "generated"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FirstLevelStart)
    ->ArgNames({"level", "generated"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SteadyFrame)->ArgName("level")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
