// Reading a data folder's save files as the next fresh start of the game
// would, only to report: which were read, missing or damaged, what they hold
// and what that start will do with them (resume as they are, put an
// unfinished save in place, set files aside, count totals again, rebuild a
// level). Shared by `towerctl check` and the game's own check after each
// level of a long automatic run. Only reads; takes no lock and moves nothing.
#pragma once

#include <string>
#include <vector>

namespace game {

enum class SaveVerdict {
    Resumes,   // the next start plays the folder as it is (an empty folder, a due next level included)
    Changes,   // it sets something aside, counts again, or rebuilds a level whose tower file is unusable
    NoFolder   // the folder does not exist or cannot be read
};

struct SaveCheck {
    std::vector<std::string> lines;     // the report, one line each, ending with "next start: ..."
    std::vector<std::string> problems;  // what the next start changes (also in the report)
    SaveVerdict verdict = SaveVerdict::Resumes;
    bool damaged() const { return verdict != SaveVerdict::Resumes; }
};

SaveCheck checkSaveFolder(const std::string& directory);

}  // namespace game
