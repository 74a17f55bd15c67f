// The game's whole load path for one set of save files: one headless
// engine set up once per process with the game's scenes, and for each set
// the data folder emptied and filled with the files, the controller, the
// random source and the automatic player reset, the play scene started
// (the level start reads the files) and a few frames of play with the
// automatic player's first taps. Then what the game left is checked: a
// file it could not use was reported and set aside, a usable one was not,
// a level stands, and every save file it wrote reads back. Shared by the
// fuzz target, its seed maker and the regression test. Must not repair or
// judge the files itself: the game does that.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SaveFileSet.h"

namespace towerfuzz {

struct LoadPathOutcome {
    // The hero file names a level above maxLevel: not played, since
    // building it would only cost time (the soak and the sweep play those).
    bool skipped = false;
    std::vector<std::string> violations;  // empty when the game behaved
    std::vector<std::string> problems;    // what the level start reported
    int level = 0;                        // the level that stood
    bool loaded = false;                  // it came from the tower file
    int taps = 0;                         // the automatic player's gestures on cells
};

struct LoadPathSettings {
    int frames = 60;         // frames of play after the level start
    double timeStep = 0.1;   // seconds per frame (a slow phone's; the engine allows a third)
    int maxLevel = 20;       // the highest level a hero file may make the start build
};

class LoadPathGame {
public:
    // The one game of this process, set up on first use in a data folder
    // of its own under the temporary directory.
    static LoadPathGame& shared(const LoadPathSettings& settings = {});
    ~LoadPathGame();

    // frames: how many frames of play after the start (0: the settings').
    LoadPathOutcome play(const SaveFileSet& files, int frames = 0);
    // The data folder the game plays in (after play(): what it left).
    const std::string& folder() const;

private:
    explicit LoadPathGame(const LoadPathSettings& settings);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace towerfuzz
