// Reading a data folder's three save files as the level start would, only
// to report: which were read, missing or damaged, what they hold and what
// the next start would do. Shared by `towerctl check` and the game's own
// check after each level of a long automatic run. Only reads; a damaged
// file is left where it is.
#pragma once

#include <string>
#include <vector>

namespace game {

struct SaveCheck {
    std::vector<std::string> lines;     // the report, one line each
    std::vector<std::string> problems;  // why a file could not be used (also in the report)
    bool damaged() const { return !problems.empty(); }
};

SaveCheck checkSaveFolder(const std::string& directory);

}  // namespace game
