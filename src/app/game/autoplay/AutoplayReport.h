// What the automatic player prints when it stops: one line with the level,
// whether it was finished, the points visited, the taps on cells, presses
// of buttons and camera turns it made and the game time it took, and when
// not finished, what it could not get past. Plain data; no engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::autoplay {

struct AutoplayReport {
    int level = 0;
    bool finished = false;
    int targetsVisited = 0;
    int targetsALL = 0;
    int specialsVisited = 0;
    int specialsALL = 0;
    int taps = 0;
    int presses = 0;
    int turns = 0;
    double gameSeconds = 0.0;
    std::string stuck;  // the cell or machine it could not get past, and why
    bool ended = false;  // the player stopped by itself (done or stuck)
};

// The report of a run that stopped before the player did (the frames ran
// out): not finished.
AutoplayReport closingReport(const AutoplayReport& report);

// "autoplay: level 3 finished yes, targets 2/2, specials 1/1, taps 14,
// presses 2, turns 1, game time 61.4 s", and when not finished
// ", could not get past <stuck>".
std::string autoplayLine(const AutoplayReport& report);

// The process exit code: 0 finished, 1 not.
inline int autoplayExitCode(const AutoplayReport& report) { return report.finished ? 0 : 1; }

// A run of several levels in a row: the levels played to their end (or
// given up), the one under way, and whether the player stopped by itself.
struct AutoplayRun {
    int wanted = 0;  // levels asked for; 0: the first level only
    std::vector<AutoplayReport> played;
    AutoplayReport current;
    bool over = false;
    // The player's own work after each frame (planning and gestures), kept
    // apart from the game's frame: CPU seconds in all and the frames it ran after.
    double playerCpuSeconds = 0.0;
    std::uint64_t playerFrames = 0;
};

// "autoplay: 3 of 3 levels finished, game time 512.3 s" (levels played in
// a row; the one under way when the frames ran out counts as not finished).
std::string autoplaySummary(const AutoplayRun& run);
// 0 when every wanted level was finished, else 1.
int autoplayExitCode(const AutoplayRun& run);

}  // namespace game::autoplay
