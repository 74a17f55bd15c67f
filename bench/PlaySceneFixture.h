// What the play-scene benchmarks share: data folders that make the game's
// own start-up build a level of a given number (from saved files, or
// generated anew), the test that the level stands with every floor group
// merged, and a finger that keeps dragging across the screen so the camera
// turns in every measured frame. Must not copy the game's start-up: the
// benchmarks run the code `tower` runs.
#pragma once

#include "engine/Math.h"
#include "engine/backend/headless/ScriptedInput.h"

#include <cstdint>
#include <string>

namespace engine {
class Engine;
class InputFeed;
}  // namespace engine

namespace bench {

// A fresh folder holding the three save files of level `level` built from
// PCG32 seed `seed`, as `towerctl new-level` writes them: the level start
// loads it.
std::string savedLevelFolder(int level, std::uint64_t seed);
// A fresh folder holding only a hero file that asks for the level after
// `level` - 1 (a confirmed "next level"): the level start generates,
// decodes and saves level `level`.
std::string nextLevelFolder(int level);
// A fresh copy of a folder, for a start that must not see an earlier run's writes.
std::string copyFolder(const std::string& from, const std::string& name);

// The play scene's level has been built and every floor group placed so
// far is merged: the level start is over.
bool levelBuilt(engine::Engine& engine);
// The level is built and the camera has finished its opening turn to the
// hero: what the frames after it draw is what playing draws.
bool levelStands(engine::Engine& engine);
// Calls `step` (one frame) until `done` answers true, at most `limit`
// times; answers the frames run, or -1 when it never did.
template <class Done, class StepFrame>
int runUntil(Done done, int limit, StepFrame step) {
    for (int frame = 1; frame <= limit; ++frame) {
        step();
        if (done()) return frame;
    }
    return -1;
}

// One finger dragging sideways across the middle of the screen, back and
// forth, lifted for one frame between sweeps: the orbit camera turns on
// every frame but those.
class CameraTurner {
public:
    CameraTurner(engine::Vec2 screen, int framesPerSweep = 60);
    // Feeds what is due before frame `frame` runs.
    void feed(std::uint64_t frame, engine::InputFeed& input);

private:
    engine::ScriptedInput script_;
    engine::Vec2 screen_;
    int framesPerSweep_;
    std::uint64_t scriptedUntil_ = 0;
    bool rightwards_ = true;
};

// The camera pivot's yaw now (degrees), to show that it turns.
float cameraYaw(engine::Engine& engine);

}  // namespace bench
