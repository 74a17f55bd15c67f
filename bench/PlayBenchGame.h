// What the play benchmarks (arrival, road, moving frames) share: the game as
// `tower --headless` runs it on a data folder of its own (1080 x 1920, fixed
// 1/60 s steps), started from a saved level and run until the level stands,
// and a frame clock that takes each frame's engine time (the engine's own
// wall-clock figure) and the thread's CPU time. Must not change the game:
// it only starts it, runs frames and reads them.
#pragma once

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The game on the headless backend, set up by the game's own start-up.
class PlayGame {
public:
    explicit PlayGame(const std::string& folder);
    ~PlayGame();
    PlayGame(const PlayGame&) = delete;
    PlayGame& operator=(const PlayGame&) = delete;

    // Frames until the level stands (built, merged, the camera's opening
    // turn over); false when it never did.
    bool standLevel();
    void frame() { backend.step(engine); }

    engine::HeadlessBackend backend;
    engine::Engine engine;
};

// The level's saved files (PCG32 seed `seed`), copied into a fresh folder
// named `name`: a run that writes saves never changes the next run's start.
std::string freshLevelCopy(int level, std::uint64_t seed, const std::string& name);

// This thread's CPU time, seconds.
double threadCpuSeconds();

// One frame's figures, milliseconds.
struct FrameTime {
    double engineMs = 0.0;  // Engine::lastFrameWallSeconds
    double cpuMs = 0.0;     // thread CPU time of the backend's step (input, frame)
};

// Runs frames of `game` and times each. The CPU time is read before the
// backend's step and again by an after-frame hook registered here, so hooks
// registered later (the automatic player's hands) stay outside it.
class FrameClock {
public:
    explicit FrameClock(PlayGame& game);
    FrameTime frame();

private:
    PlayGame& game_;
    // Shared with the hook, which may outlive the clock.
    std::shared_ptr<double> endCpu_;
};

// Median and maximum of a set of frame figures (0 for none).
struct Spread {
    double median = 0.0;
    double max = 0.0;
};
Spread spreadOf(std::vector<double> values);

}  // namespace bench
