// From the first screen to a standing level, as a player gets there on the
// headless backend (1080 x 1920, fixed 1/60 s steps), started by the game's
// own start-up code with a data folder of its own:
//   BM_StartToStandingLevel: a new engine (the start-up itself timed
//     apart, as `setup_ms`), then every frame from the consent question
//     (answered "yes" in the first frame it can be tapped), the menu
//     (resume, as soon as it can be tapped: the fastest player, for whom
//     the loading screen waits longest for the sounds), the loading screen
//     and the play scene, until the level stands (built, merged, the
//     camera's opening turn over). Level 1 is built anew from an empty
//     folder, levels 100 and 1000 are read from their saved files.
//     Counters, of the run whose longest frame was longest: that frame
//     (`longest_ms`, the engine's own wall-clock figure) and the scene it
//     was in (`longest_scene`: 0 menu, 1 loading screen, 2 play), the
//     longest frame's thread CPU time (`longest_cpu_ms`, which a busy
//     machine does not inflate), the frames over 50 ms, the frames in each
//     scene, and the longest frames outside the play scene and in it.
//   BM_SoundsInPieces: every sound of a new sound bank made one piece per
//     call; counters: the pieces and the longest one.
// Figures go to docs/PERFORMANCE.md. Must not copy the game's start-up.
#include "PlaySceneFixture.h"

#include "app/game/ControlsHook.h"
#include "app/game/GameSetup.h"
#include "assets/SoundBank.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "play/SceneNumbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 1;
constexpr int kFrameLimit = 3000;
constexpr double kHitchMs = 50.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The folder a run starts from: empty for level 1 (the resume builds it),
// the saved files of the level otherwise. Made once per process.
const std::string& sourceFolder(int level) {
    static std::map<int, std::string> folders;
    std::string& folder = folders[level];
    if (!folder.empty()) return folder;
    if (level > 1) {
        folder = bench::savedLevelFolder(level, kSeed);
    } else {
        const auto empty = std::filesystem::temp_directory_path() / "tower-hitch-bench-empty";
        std::filesystem::remove_all(empty);
        std::filesystem::create_directories(empty);
        folder = empty.string();
    }
    return folder;
}

struct Run {
    double setupMs = 0.0;
    double longestMs = 0.0;
    double longestCpuMs = 0.0;
    int longestScene = -1;
    double longestBeforePlayMs = 0.0;
    double longestPlayMs = 0.0;
    int slowFrames = 0;
    std::map<int, int> framesIn;  // by scene
    bool stood = false;
};

// One player's way from the consent question to the standing level.
Run startToStandingLevel(int level) {
    Run run;
    engine::HeadlessOptions options;
    options.dataFolder = bench::copyFolder(sourceFolder(level), "hitch-" + std::to_string(level));
    engine::HeadlessBackend backend(options);
    engine::Engine engine(&backend);
    const Clock::time_point setupStarted = Clock::now();
    game::setUpGame(engine, game::StartOptions{});
    engine.init();
    run.setupMs = msSince(setupStarted);

    const std::vector<std::string> presses{"yes", "ResumeGame"};
    std::size_t next = 0;
    for (int frame = 0; frame < kFrameLimit && !run.stood; ++frame) {
        if (next < presses.size()) {
            for (const game::ControlFact& fact : game::visibleControls(engine))
                if (fact.name == presses[next]) {
                    backend.script().tap(backend.framesRun(), fact.tapPoint);
                    ++next;
                    break;
                }
        }
        backend.step(engine);
        const int scene = engine.scenes().activeScene();
        const double ms = engine.lastFrameWallSeconds() * 1000.0;
        ++run.framesIn[scene];
        run.longestCpuMs = std::max(run.longestCpuMs, engine.lastFrameCpuSeconds() * 1000.0);
        if (ms > run.longestMs) {
            run.longestMs = ms;
            run.longestScene = scene;
        }
        double& longestThere = scene == game::kPlaySceneNumber ? run.longestPlayMs : run.longestBeforePlayMs;
        longestThere = std::max(longestThere, ms);
        if (ms > kHitchMs) ++run.slowFrames;
        run.stood = scene == game::kPlaySceneNumber && bench::levelStands(engine);
    }
    engine.shutdown();
    return run;
}

void BM_StartToStandingLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    sourceFolder(level);
    Run worst;
    double setupMs = 0.0;
    for (auto _ : state) {
        const Run run = startToStandingLevel(level);
        if (!run.stood) {
            state.SkipWithError("the level did not stand");
            return;
        }
        setupMs = std::max(setupMs, run.setupMs);
        if (run.longestMs >= worst.longestMs) worst = run;
    }
    state.counters["setup_ms"] = setupMs;
    state.counters["longest_ms"] = worst.longestMs;
    state.counters["longest_cpu_ms"] = worst.longestCpuMs;
    state.counters["longest_scene"] = worst.longestScene;
    state.counters["longest_before_play_ms"] = worst.longestBeforePlayMs;
    state.counters["longest_play_ms"] = worst.longestPlayMs;
    state.counters["frames_over_50ms"] = worst.slowFrames;
    state.counters["menu_frames"] = worst.framesIn[game::kMenuSceneNumber];
    state.counters["loading_frames"] = worst.framesIn[game::kLoadingSceneNumber];
    state.counters["play_frames"] = worst.framesIn[game::kPlaySceneNumber];
}

void BM_SoundsInPieces(benchmark::State& state) {
    int pieces = 0;
    double longestMs = 0.0;
    for (auto _ : state) {
        game::SoundBank bank;
        pieces = 0;
        for (bool done = false; !done; ++pieces) {
            const Clock::time_point started = Clock::now();
            done = bank.makeFor(0.0);  // one piece a call
            longestMs = std::max(longestMs, msSince(started));
        }
    }
    state.counters["pieces"] = pieces;
    state.counters["longest_piece_ms"] = longestMs;
}

BENCHMARK(BM_StartToStandingLevel)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SoundsInPieces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
