// What the automatic player prints when it stops: one line with the level,
// whether it was finished, the points visited, the taps on cells, presses
// of buttons and camera turns it made and the game time it took, and when
// not finished, what it could not get past. Plain data; no engine.
#pragma once

#include <string>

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

}  // namespace game::autoplay
