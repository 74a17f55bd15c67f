// The line after each level of a long automatic run (see the header).
#include "app/game/LevelCheckLine.h"

#include "play/SaveCheck.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace game {

double residentMemoryMegabytes() {
    // Free pages the allocator still holds (the automatic player's plan of
    // the level just ended, the level start's scratch) are handed back
    // first, so the figure is what the game keeps, not what it once used.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string levelCheckLine(int level, const std::string& dataFolder, double wallSeconds,
                           const std::string& saveFailure) {
    const SaveCheck check = checkSaveFolder(dataFolder);
    const std::string saves = !saveFailure.empty() ? "saves failed (" + saveFailure + ")"
                              : check.damaged()    ? "saves damaged (" + check.problems.front() + ")"
                                                   : "saves ok";
    char text[160];
    std::snprintf(text, sizeof text, ", wall time %.2f s, resident memory %.1f MB", wallSeconds,
                  residentMemoryMegabytes());
    return "soak: level " + std::to_string(level) + ", " + saves + text;
}

}  // namespace game
