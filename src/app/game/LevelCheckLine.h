// What a long automatic run prints after each level besides the player's
// line: whether the game's last save failed, whether the three save files
// still load (the same check as `towerctl check`), the wall time the level took and the process's
// resident memory now, so a soak shows growth level by level. Only reads.
#pragma once

#include <string>

namespace game {

// "soak: level 3, saves ok, wall time 1.23 s, resident memory 95.1 MB", or
// "saves failed (<why>)" when the game could not save (`saveFailure`, the
// short reason, empty when none), else "saves damaged (<first problem>)".
std::string levelCheckLine(int level, const std::string& dataFolder, double wallSeconds,
                           const std::string& saveFailure = "");

// The process's resident memory in megabytes once the allocator has handed
// its free pages back (0 where it cannot be read).
double residentMemoryMegabytes();

}  // namespace game
