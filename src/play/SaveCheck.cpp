// Checking a data folder's save files (see the header). The decisions are
// those of a fresh launch's level start: the hero file first (a due next
// level builds it without reading the tower), then the tower with its
// points laid over, then where the hero stands.
#include "play/SaveCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

#include "persistence/RecordReader.h"
#include "play/MainSaves.h"

namespace game {
namespace {

std::size_t visited(const std::vector<TopPoint>& points) {
    std::size_t n = 0;
    for (const auto& p : points) n += p.iWasHere ? 1 : 0;
    return n;
}

std::string statusLine(const char* file, LoadStatus status) {
    const char* text = status == LoadStatus::Loaded    ? "read"
                       : status == LoadStatus::Missing ? "missing"
                       : status == LoadStatus::Damaged ? "damaged"
                                                       : "cannot be opened";
    return std::string(file) + ": " + text;
}

// An absent cell gives "none", since the reference can be null even in a record that loaded. The
// order y, x, z is that of the Coordinates constructor.
std::string cell(const CoordinatesRef& c) {
    if (!c) return "none";
    return "y " + std::to_string(c->Y) + ", x " + std::to_string(c->X) + ", z " + std::to_string(c->Z);
}

// Whether the folder can be listed at all; the reason when not.
std::string unreadableFolder(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return directory + ": " + std::strerror(errno);
    ::closedir(dir);
    return "";
}

void describeTower(const Tower& t, std::vector<std::string>& out) {
    out.push_back("  " + std::to_string(t.X) + " x " + std::to_string(t.Y) + " x " + std::to_string(t.Z) + " cells, " +
                  std::to_string(t.DefaultElevatorStarts.size()) + " moving and " +
                  std::to_string(t.StationaryElevators.size()) + " stationary machines, " +
                  std::to_string(t.HorizontalElevators.size()) + " platforms");
    out.push_back("  target points " + std::to_string(visited(t.topTargetPoints)) + " of " +
                  std::to_string(t.topTargetPoints.size()) + " visited, special points " +
                  std::to_string(visited(t.topSpecialPoints)) + " of " + std::to_string(t.topSpecialPoints.size()) +
                  " visited");
}

}  // namespace

SaveCheck checkSaveFolder(const std::string& directory) {
    SaveCheck check;
    std::vector<std::string>& out = check.lines;
    const std::string cannotList = unreadableFolder(directory);
    if (!cannotList.empty()) {
        check.verdict = SaveVerdict::NoFolder;
        check.problems.push_back(cannotList);
        out.push_back("problem: " + cannotList);
        out.push_back("next start: cannot use this folder");
        return check;
    }
    std::vector<std::string> notes;
    const SaveFolder folder = lookAtSaveFolder(directory, &notes);
    for (const std::string& note : notes) out.push_back("note: " + note);

    const auto hero = loadHeroPosition(folder);
    out.push_back(statusLine(HeroFileName, hero.status));
    if (hero.loaded())
        out.push_back("  level " + std::to_string(hero.record.currentLevel) + ", hero at " + cell(hero.record.hp) +
                      (hero.record.loadNextLevel ? ", next level due" : ""));
    check.problems = hero.problems;
    const bool nextDue = hero.loaded() && hero.record.loadNextLevel;
    std::string next;
    // The tower is described either way; with the next level due the start
    // does not read it, so what it holds changes nothing.
    const auto tower = Load(folder);
    out.push_back(statusLine(TowerFileName, tower.status));
    if (tower.loaded()) describeTower(*tower.record, out);
    if (nextDue) {
        next = "builds level " + std::to_string(std::min(hero.record.currentLevel + 1, MaxLevelNumber));
    } else {
        check.problems.insert(check.problems.end(), tower.problems.begin(), tower.problems.end());
        if (tower.loaded()) {
            const std::int32_t level = tower.record->Y;
            if (hero.loaded() && hero.record.currentLevel != level)
                check.problems.push_back(std::string(HeroFileName) + ": names level " +
                                         std::to_string(hero.record.currentLevel) + ", the tower is level " +
                                         std::to_string(level) + "; the hero starts at the level's start");
            next = "plays the saved level " + std::to_string(level);
        } else {
            const std::int32_t level = hero.loaded() ? std::clamp(hero.record.currentLevel, 1, MaxLevelNumber) : 1;
            next = "builds level " + std::to_string(level);
            // Building level 1 in a folder with nothing saved is a first start;
            // any other build replaces a level whose tower file is gone.
            if (hero.loaded() || tower.status != LoadStatus::Missing)
                check.problems.push_back(std::string(TowerFileName) + ": " +
                                         (tower.status == LoadStatus::Missing ? "missing" : "unusable") +
                                         "; level " + std::to_string(level) + " is built anew");
        }
    }
    bool forbidden = hero.status == LoadStatus::Forbidden;
    for (const std::string& line : check.problems) forbidden = forbidden || line.find("nothing is saved") != std::string::npos;
    if (forbidden) next += ", and saves nothing while a file cannot be opened";
    for (const std::string& line : check.problems) out.push_back("problem: " + line);
    if (!check.problems.empty()) check.verdict = SaveVerdict::Changes;
    out.push_back("next start: " + next);
    return check;
}

}  // namespace game
