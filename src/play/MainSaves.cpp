// The controller's save operations (see the header).
#include "play/MainSaves.h"

#include "play/SavedCounters.h"

namespace game {
namespace {

// Turns the controller's state into the points, tower and hero records and back. Each writer first
// checks that there is a tower and otherwise returns a failed report naming its file. Loading goes
// the other way in two steps: the tower is read first, then the points are checked against it and
// laid over it, so a points file can refine a tower but not stand in for one.
SaveReport noTower(const char* fileName) { return SaveReport{false, {std::string(fileName) + ": not saved: no tower"}}; }

// Both lists must pass this before layPointsOver runs, because relinking dereferences every
// point's coordonates without a null test. An empty list fits.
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
            // The match is by cell value and skips null dead ends; a point that matches none keeps
            // the coordinates it was read with.
            if (top && *top == *p.coordonates) {
                p.coordonates = top;
                break;
            }
        }
    }
}

void layPointsOver(Tower& tower, pointsSave& points) {
    // Relinking comes before the moves below, which take the lists out of points.
    relinkToDeadEnds(tower, points.topTargetPoints);
    relinkToDeadEnds(tower, points.topSpecialPoints);
    tower.topSpecialPoints = std::move(points.topSpecialPoints);
    tower.topTargetPoints = std::move(points.topTargetPoints);
    tower.MainSave.targetsALL = points.targetsALL;
    tower.MainSave.targetsVisited = points.targetsVisited;
    tower.MainSave.specialsALL = points.specialsALL;
    tower.MainSave.specialsVisited = points.specialsVisited;
}

}  // namespace

SaveReport savePoints(const MainState& main, const SaveFolder& folder) {
    if (!main.tower) return noTower(PointsFileName);
    pointsSave points{main.tower->topTargetPoints, main.tower->topSpecialPoints};
    // The lists come from the tower but the counters from the controller, so the counters in the
    // tower's MainSave play no part here.
    points.targetsALL = main.targetsALL;
    points.targetsVisited = main.targetsVisited;
    points.specialsALL = main.specialsALL;
    points.specialsVisited = main.specialsVisited;
    return writePointsFile(folder, points);
}

SaveReport Save(MainState& main, const SaveFolder& folder, bool firstSave) {
    SaveReport report = savePoints(main, folder);
    if (!firstSave) return report;
    if (!main.tower) {
        report.add(noTower(TowerFileName));
        return report;
    }
    // The tower file carries the counters inside MainSave, so they are copied in before the write;
    // the other order would store the previous ones.
    copyCountersInto(main, main.tower->MainSave);
    report.add(writeTowerFile(folder, *main.tower));
    return report;
}

SaveReport saveHeroLocalization(const MainState& main, const SaveFolder& folder) {
    if (!main.tower) return noTower(HeroFileName);
    heroSave hero;
    hero.hp = main.tower->heroPosition;
    hero.heroVisibleFrom = main.heroVisibleFrom;
    hero.loadNextLevel = main.loadNextLevel;
    // The stored level is the tower's Y, not main.currentLevel.
    hero.currentLevel = main.tower->Y;
    return writeHeroFile(folder, hero);
}

Loaded<pointsSave> loadPoints(const SaveFolder& folder) { return readPointsFile(folder); }

Loaded<heroSave> loadHeroPosition(const SaveFolder& folder) { return readHeroFile(folder); }

Loaded<std::shared_ptr<Tower>> Load(const SaveFolder& folder) {
    Loaded<std::unique_ptr<Tower>> read = readTowerFile(folder);
    Loaded<std::shared_ptr<Tower>> result;
    result.status = read.status;
    result.problems = std::move(read.problems);
    if (!read.loaded()) return result;
    result.record = std::move(read.record);
    Loaded<pointsSave> points = loadPoints(folder);
    result.problems.insert(result.problems.end(), points.problems.begin(), points.problems.end());
    // The tower is still returned with its own points and its own status; the points file's
    // troubles show only in problems.
    if (!points.loaded()) return result;
    if (pointsFit(*result.record, points.record.topTargetPoints) &&
        pointsFit(*result.record, points.record.topSpecialPoints)) {
        layPointsOver(*result.record, points.record);
    } else {
        result.problems.push_back(std::string(PointsFileName) +
                                  ": names cells outside the saved tower; the tower's own points are kept");
    }
    return result;
}

}  // namespace game
