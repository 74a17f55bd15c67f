// The controller's save operations (see the header).
#include "play/MainSaves.h"

#include "play/SavedCounters.h"

#include <algorithm>

namespace game {
namespace {

// Builds the failed report for a save asked for without a tower. It names the file the caller
// would have written, and its class is Other because no disk access took place.
SaveReport noTower(const char* fileName) {
    return SaveReport{false, {std::string(fileName) + ": not saved: no tower"}, SaveFailure::Other};
}

// Null coordinates count as not fitting, which is what lets relinkToDeadEnds dereference each
// point unchecked afterwards. An empty list fits.
bool pointsFit(const Tower& tower, const std::vector<TopPoint>& points) {
    for (const TopPoint& p : points) {
        if (!p.coordonates || !tower.contains(*p.coordonates)) return false;
    }
    return true;
}

// The points file's lists take the dead-end records of equal cells again,
// as the generator made them, so a point and its dead end stay one record.
void relinkToDeadEnds(const Tower& tower, std::vector<TopPoint>& points) {
    for (TopPoint& p : points) {
        for (const CoordinatesRef& top : tower.TopList) {
            // Compares cells by value but then shares the tower's own pointer. The first equal
            // entry wins, and a point with no equal entry keeps its own record.
            if (top && *top == *p.coordonates) {
                p.coordonates = top;
                break;
            }
        }
    }
}

// Expects lists that already passed pointsFit. Relinking comes before the moves, since the lists
// in points are no longer usable after them; the four totals are plain numbers and can still be
// read.
void layPointsOver(Tower& tower, pointsSave& points) {
    relinkToDeadEnds(tower, points.topTargetPoints);
    relinkToDeadEnds(tower, points.topSpecialPoints);
    tower.topSpecialPoints = std::move(points.topSpecialPoints);
    tower.topTargetPoints = std::move(points.topTargetPoints);
    tower.MainSave.targetsALL = points.targetsALL;
    tower.MainSave.targetsVisited = points.targetsVisited;
    tower.MainSave.specialsALL = points.specialsALL;
    tower.MainSave.specialsVisited = points.specialsVisited;
}

std::int32_t visitedOf(const std::vector<TopPoint>& points) {
    return static_cast<std::int32_t>(
        std::count_if(points.begin(), points.end(), [](const TopPoint& p) { return p.iWasHere; }));
}

// A saved total is the level's own record and stays the rule; only one that
// disagrees with what it counts (a damaged or foreign file) is counted again.
void recount(std::int32_t& counter, std::int32_t counted, const char* name, std::vector<std::string>& problems) {
    if (counter == counted) return;
    // The message is built before the counter is overwritten, so it can quote both numbers: a
    // saved targetsVisited of 5 over a list with 3 visited points reports 5 and 3, then becomes 3.
    problems.push_back(std::string("saved ") + name + " " + std::to_string(counter) + " disagrees with the " +
                       std::to_string(counted) + " it counts; counted again");
    counter = counted;
}

// Must run after any overlay, because it counts whichever lists the tower holds at that moment.
void recountSavedTotals(Tower& tower, std::vector<std::string>& problems) {
    mainSave& save = tower.MainSave;
    recount(save.targetsALL, static_cast<std::int32_t>(tower.topTargetPoints.size()), "targetsALL", problems);
    recount(save.targetsVisited, visitedOf(tower.topTargetPoints), "targetsVisited", problems);
    recount(save.specialsALL, static_cast<std::int32_t>(tower.topSpecialPoints.size()), "specialsALL", problems);
    recount(save.specialsVisited, visitedOf(tower.topSpecialPoints), "specialsVisited", problems);
}

// The lists come from the tower but the totals from the controller: registerVisit marks the point
// in the tower's list and raises the controller's counter, leaving MainSave alone. The caller must
// have checked that a tower exists.
pointsSave pointsOf(const MainState& main) {
    pointsSave points{main.tower->topTargetPoints, main.tower->topSpecialPoints};
    points.targetsALL = main.targetsALL;
    points.targetsVisited = main.targetsVisited;
    points.specialsALL = main.specialsALL;
    points.specialsVisited = main.specialsVisited;
    return points;
}

heroSave heroOf(const MainState& main) {
    heroSave hero;
    hero.hp = main.tower->heroPosition;
    hero.heroVisibleFrom = main.heroVisibleFrom;
    hero.loadNextLevel = main.loadNextLevel;
    // The level written is the tower's Y; main.currentLevel is not consulted.
    hero.currentLevel = main.tower->Y;
    return hero;
}

// The shared last step of the save operations: it writes the files as one set and records the
// outcome in main before handing the report back.
SaveReport written(MainState& main, const SaveFolder& folder, std::vector<EncodedFile> files) {
    const SaveReport report = writeSaveSet(folder, std::move(files));
    noteSaveReport(main, report);
    return report;
}

}  // namespace

void noteSaveReport(MainState& main, const SaveReport& report) {
    SaveStatus& status = main.saveStatus;
    if (report.ok) {
        status = SaveStatus{};
        return;
    }
    // A failed report without a class is stored as Other, so the status can't show a failure as
    // None.
    status.failure = report.failure == SaveFailure::None ? SaveFailure::Other : report.failure;
    status.detail = report.errors.empty() ? std::string() : report.errors.front();
    // Taken from the session's unwritten bytes, not from the report.
    status.setIncomplete = !main.saveSession.unsaved.empty();
}

SaveReport savePoints(MainState& main, const SaveFolder& folder) {
    if (!main.tower) return noTower(PointsFileName);
    return written(main, folder, {encodePointsSave(pointsOf(main))});
}

SaveReport Save(MainState& main, const SaveFolder& folder, bool firstSave) {
    if (!main.tower) return noTower(firstSave ? TowerFileName : PointsFileName);
    std::vector<EncodedFile> files{encodePointsSave(pointsOf(main))};
    if (firstSave) {
        // The counters have to reach MainSave before the tower is encoded, or the new tower file
        // would hold old totals.
        copyCountersInto(main, main.tower->MainSave);
        files.push_back(encodeTowerSave(*main.tower));
    }
    return written(main, folder, std::move(files));
}

SaveReport saveHeroLocalization(MainState& main, const SaveFolder& folder) {
    if (!main.tower) return noTower(HeroFileName);
    return written(main, folder, {encodeHeroSave(heroOf(main))});
}

// Makes one set of two files, or three on a first save, so the hero's position is written together
// with the level it belongs to.
SaveReport saveLevelStart(MainState& main, const SaveFolder& folder, bool firstSave) {
    if (!main.tower) return noTower(TowerFileName);
    std::vector<EncodedFile> files{encodePointsSave(pointsOf(main))};
    if (firstSave) {
        copyCountersInto(main, main.tower->MainSave);
        files.push_back(encodeTowerSave(*main.tower));
    }
    files.push_back(encodeHeroSave(heroOf(main)));
    return written(main, folder, std::move(files));
}

SaveReport saveMove(MainState& main, const SaveFolder& folder, bool pointVisited) {
    if (!main.tower) return noTower(HeroFileName);
    std::vector<EncodedFile> files;
    // Without a visit neither the point lists nor their totals changed, so an ordinary step writes
    // the hero file alone.
    if (pointVisited) files.push_back(encodePointsSave(pointsOf(main)));
    files.push_back(encodeHeroSave(heroOf(main)));
    return written(main, folder, std::move(files));
}

Loaded<pointsSave> loadPoints(const SaveFolder& folder) { return readPointsFile(folder); }

Loaded<heroSave> loadHeroPosition(const SaveFolder& folder) { return readHeroFile(folder); }

// The returned status is the tower file's alone; trouble with the points file only adds to the
// problems, which follow the tower's own.
Loaded<std::shared_ptr<Tower>> Load(const SaveFolder& folder) {
    Loaded<std::unique_ptr<Tower>> read = readTowerFile(folder);
    Loaded<std::shared_ptr<Tower>> result;
    result.status = read.status;
    result.problems = std::move(read.problems);
    // Any other status that yields no tower leaves the points file where it is.
    if (read.status == LoadStatus::Damaged || read.status == LoadStatus::Missing) {
        // Its visits belong to a tower that is gone; kept beside it, not overwritten.
        const std::string line = setAside(folder, PointsFileName,
                                          read.status == LoadStatus::Missing ? "its tower file is missing"
                                                                             : "belongs to the unusable tower file");
        if (!line.empty()) result.problems.push_back(line);
    }
    // Comes after the setting aside above, so a caller that gets no tower still receives those
    // problem lines.
    if (!read.loaded()) return result;
    result.record = std::move(read.record);
    Loaded<pointsSave> points = loadPoints(folder);
    result.problems.insert(result.problems.end(), points.problems.begin(), points.problems.end());
    if (points.loaded()) {
        // Both lists are checked before either is moved, so the points file is laid over
        // completely or not at all.
        if (pointsFit(*result.record, points.record.topTargetPoints) &&
            pointsFit(*result.record, points.record.topSpecialPoints)) {
            layPointsOver(*result.record, points.record);
        } else {
            result.problems.push_back(setAside(folder, PointsFileName, "names cells outside the saved tower") +
                                      "; the tower's own points are kept");
            // Not read, so not laid over: the tower's own totals stand.
        }
    }
    // Collected separately so that each line can be given a file name in front. The recount also
    // runs when no points file was loaded, checking the tower's own totals.
    std::vector<std::string> recounted;
    recountSavedTotals(*result.record, recounted);
    for (const std::string& line : recounted)
        result.problems.push_back(std::string(points.loaded() ? PointsFileName : TowerFileName) + ": " + line);
    return result;
}

}  // namespace game
