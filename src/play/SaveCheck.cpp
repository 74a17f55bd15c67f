// Checking a data folder's save files (see the header).
#include "play/SaveCheck.h"

#include "play/MainSaves.h"

namespace game {
namespace {

std::size_t visited(const std::vector<TopPoint>& points) {
    std::size_t n = 0;
    for (const auto& p : points) n += p.iWasHere ? 1 : 0;
    return n;
}

// A status that is neither Loaded nor Missing reads as "damaged", so a status added later would be
// reported that way too.
std::string statusLine(const char* file, LoadStatus status) {
    const char* text = status == LoadStatus::Loaded ? "read" : status == LoadStatus::Missing ? "missing" : "damaged";
    return std::string(file) + ": " + text;
}

// An absent cell gives "none", since the reference can be null even in a record that loaded. The
// order y, x, z is that of the Coordinates constructor.
std::string cell(const CoordinatesRef& c) {
    if (!c) return "none";
    return "y " + std::to_string(c->Y) + ", x " + std::to_string(c->X) + ", z " + std::to_string(c->Z);
}

}  // namespace

SaveCheck checkSaveFolder(const std::string& directory) {
    SaveCheck check;
    std::vector<std::string>& out = check.lines;
    const SaveFolder folder{directory, OnDamage::LeaveInPlace};
    // Both files are loaded before a line is written, because the closing "next start" line weighs
    // the two results together.
    const auto hero = loadHeroPosition(folder);
    const auto tower = Load(folder);
    out.push_back(statusLine(HeroFileName, hero.status));
    if (hero.loaded())
        out.push_back("  level " + std::to_string(hero.record.currentLevel) + ", hero at " + cell(hero.record.hp) +
                      (hero.record.loadNextLevel ? ", next level due" : ""));
    out.push_back(statusLine(TowerFileName, tower.status));
    if (tower.loaded()) {
        const Tower& t = *tower.record;
        out.push_back("  " + std::to_string(t.X) + " x " + std::to_string(t.Y) + " x " + std::to_string(t.Z) +
                      " cells, " + std::to_string(t.DefaultElevatorStarts.size()) + " moving and " +
                      std::to_string(t.StationaryElevators.size()) + " stationary machines, " +
                      std::to_string(t.HorizontalElevators.size()) + " platforms");
        out.push_back("  target points " + std::to_string(visited(t.topTargetPoints)) + " of " +
                      std::to_string(t.topTargetPoints.size()) + " visited, special points " +
                      std::to_string(visited(t.topSpecialPoints)) + " of " + std::to_string(t.topSpecialPoints.size()) +
                      " visited");
    }
    // Hero problems come before tower problems. They are kept apart from the report as well as
    // copied into it, because damaged() looks only at this list.
    check.problems = hero.problems;
    check.problems.insert(check.problems.end(), tower.problems.begin(), tower.problems.end());
    for (const std::string& line : check.problems) out.push_back("problem: " + line);
    // The order of these branches matters: a next level that is due wins even over a tower that
    // loaded. With currentLevel 4 and loadNextLevel set, the line says level 5 is built. Without
    // the flag, a loaded tower with Y 4 is reported as saved level 4, its height serving as the
    // level number. With no tower, the hero's own level is named, or level 1 when the hero file
    // did not load either.
    if (hero.loaded() && hero.record.loadNextLevel)
        out.push_back("next start: builds level " + std::to_string(hero.record.currentLevel + 1));
    else if (tower.loaded())
        out.push_back("next start: plays the saved level " + std::to_string(tower.record->Y));
    else
        out.push_back("next start: builds level " + std::to_string(hero.loaded() ? hero.record.currentLevel : 1));
    return check;
}

}  // namespace game
