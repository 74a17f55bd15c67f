// The automatic player's closing line (see the header).
#include "app/game/autoplay/AutoplayReport.h"

#include <cstdio>

namespace game::autoplay {

std::string autoplayLine(const AutoplayReport& r) {
    char text[256];
    // A longer text would be cut at 255 characters; the reason is added to the string afterwards,
    // so the buffer does not limit it.
    std::snprintf(text, sizeof text,
                  "autoplay: level %d finished %s, targets %d/%d, specials %d/%d, taps %d, presses %d, turns %d, "
                  "game time %.1f s",
                  r.level, r.finished ? "yes" : "no", r.targetsVisited, r.targetsALL, r.specialsVisited,
                  r.specialsALL, r.taps, r.presses, r.turns, r.gameSeconds);
    std::string line = text;
    if (!r.finished) line += ", could not get past " + (r.stuck.empty() ? std::string("an unknown obstacle") : r.stuck);
    return line;
}

AutoplayReport closingReport(const AutoplayReport& report) {
    AutoplayReport closing = report;
    if (!closing.ended) {
        closing.finished = false;
        // The earlier reason is kept in brackets: "lift" becomes "the time given: the frames ran
        // out (lift)". A report that has already ended passes through unchanged.
        closing.stuck = "the time given: the frames ran out" + (report.stuck.empty() ? "" : " (" + report.stuck + ")");
    }
    return closing;
}

// Counts run.played alone: the level under way adds neither a finish nor its game time. With three
// wanted and two finished it says 2 of 3.
std::string autoplaySummary(const AutoplayRun& run) {
    int finished = 0;
    double seconds = 0.0;
    for (const AutoplayReport& r : run.played) {
        finished += r.finished ? 1 : 0;
        seconds += r.gameSeconds;
    }
    char text[160];
    std::snprintf(text, sizeof text, "autoplay: %d of %d levels finished, game time %.1f s", finished,
                  run.wanted > 0 ? run.wanted : 1, seconds);
    return text;
}

int autoplayExitCode(const AutoplayRun& run) {
    const std::size_t wanted = std::size_t(run.wanted > 0 ? run.wanted : 1);
    // Too few reports is a failure even if each one is finished; this also keeps an empty run from
    // passing the loop below.
    if (run.played.size() < wanted) return 1;
    for (const AutoplayReport& r : run.played)
        if (!r.finished) return 1;
    return 0;
}

}  // namespace game::autoplay
