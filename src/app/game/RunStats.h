// The figures `tower --stats` prints on exit, gathered after every frame:
// the level (the controller's current level), the frames run, how long the
// level builder's start took, the draw calls the renderer reported and the
// engine's wall time per frame, and the process's peak memory. Draw calls
// and frame times are taken from the steady frames only: a frame counts
// when the level stood (in a scene with a level builder) and no merge was
// waiting, both at its end and at the end of the frame before (the first
// frame places the pieces, the second merges them; neither says anything
// about playing). From a new level start, frame 3 is the first that counts;
// in the gallery, frame 2. Must not change what it watches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct RunFigures {
    int level = 0;
    std::uint64_t frames = 0;
    double levelStartMilliseconds = 0.0;
    // Per steady frame, held small: a long automatic play has a million frames.
    std::vector<std::uint32_t> drawCalls;
    std::vector<float> frameMilliseconds;      // this thread's CPU time
    std::vector<float> frameWallMilliseconds;  // and its wall time
    double peakMemoryMegabytes = 0.0;
    // The automatic player's CPU time a frame, outside the game's frame; negative without one.
    double playerMillisecondsPerFrame = -1.0;
};

// "stats: level L, frames N, level start MS ms, draw calls per frame median
// D max E, frame cpu median C ms (wall W ms), peak memory M MB", and with the
// automatic player ", automatic player cpu P ms a frame"; medians and maxima
// of an empty list are 0.
std::string statsLine(const RunFigures& figures);

// The median of the values (the mean of the two middle ones for an even
// count); 0 for none.
double median(std::vector<float> values);

// The process's peak resident memory so far, in megabytes.
double peakMemoryMegabytes();

class RunStats {
public:
    // Gathers after every frame of `engine` from now on; the object must
    // outlive the engine's frames.
    void attach(engine::Engine& engine);
    // One frame's figures (what the after-frame hook does).
    void afterFrame(engine::Engine& engine);

    const RunFigures& figures() const { return figures_; }
    // The figures with the peak memory read now.
    RunFigures finish() const;

private:
    RunFigures figures_;
    bool quiet_ = false;  // the last frame ended with the level standing and no merge waiting
};

}  // namespace game
