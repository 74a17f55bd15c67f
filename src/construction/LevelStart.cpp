// The level start's data half (see the header). The steps keep the order
// of the start sequence: hero file, state reset, tower choice, counters,
// hero cell, saves, done.
#include "construction/LevelStart.h"

#include <algorithm>

#include "construction/CellDecoding.h"
#include "generator/GenerationLoop.h"
#include "play/MainSaves.h"
#include "persistence/RecordReader.h"
#include "play/SavedCounters.h"

namespace game {
namespace {

constexpr float StairHeroRaise = 0.8f;

bool levelChangeRequested(const MainState& main) { return main.loadNextLevel || main.reloadLevel || main.newGame; }

void resetState(MainState& main) {
    main.combinePack = {};
    main.combinePackRoad = {};
    main.combinePackWater = {};
    main.tower.reset();
    takeCountersFrom(mainSave{}, main);  // ten zeros and a fresh visibility map
    main.hintCoordinatesList = {};
    main.activated = {};
    main.LocalizeHero = true;
    main.firstHeroSetend = false;
    main.backToSettings = false;
    main.heroeinMove = false;
}

// The level a request asks for. Within a run the level in memory decides;
// only a fresh launch takes it from the hero file, and without one the
// level number is unknown and the start falls back to level 1.
std::int32_t requestedLevel(const MainState& main, const Loaded<heroSave>& hero, bool freshLaunch) {
    const std::int32_t saved = !freshLaunch ? main.currentLevel : hero.loaded() ? hero.record.currentLevel : 0;
    if (main.reloadLevel) return std::clamp(saved, 1, MaxLevelNumber);
    if (main.newGame) return 1;
    return saved >= 1 ? std::min(saved + 1, MaxLevelNumber) : 1;
}

std::shared_ptr<Tower> generateAndDecode(std::int32_t level, const DecorationCatalogue& catalogue) {
    std::shared_ptr<Tower> tower = generateLevel(level);
    decodeWhatToDraw(*tower, catalogue);
    return tower;
}

// Which tower is played, and whether it came from the file.
void chooseTower(MainState& main, const SaveFolder& folder, const DecorationCatalogue& catalogue,
                 const Loaded<heroSave>& hero, bool freshLaunch, LevelStartResult& result) {
    if (main.tower && !levelChangeRequested(main)) return;
    if (levelChangeRequested(main)) {
        main.tower = generateAndDecode(requestedLevel(main, hero, freshLaunch), catalogue);
        result.generated = true;
    } else {
        Loaded<std::shared_ptr<Tower>> saved = Load(folder);
        result.problems.insert(result.problems.end(), saved.problems.begin(), saved.problems.end());
        if (saved.loaded()) {
            main.tower = std::move(saved.record);
            result.loaded = true;
        } else {
            // Only the tower file is lost: a hero file that still names the
            // level (or, within a run, the level in memory) rebuilds that
            // level, so the player keeps their progress.
            const std::int32_t known = hero.loaded() ? hero.record.currentLevel : freshLaunch ? 1 : main.currentLevel;
            const std::int32_t level = std::clamp(known, 1, MaxLevelNumber);
            main.tower = generateAndDecode(level, catalogue);
            result.generated = true;
        }
    }
    main.targetsALL = static_cast<std::int32_t>(main.tower->topTargetPoints.size());
    main.specialsALL = static_cast<std::int32_t>(main.tower->topSpecialPoints.size());
}

// The hero's cell: the start on a new level, else where the hero file left
// it. A hero file of another level (files of two towers, from a foreign or
// older writer) cannot place the hero on this one.
void locateHero(MainState& main, const Loaded<heroSave>& hero, std::vector<std::string>& problems) {
    Tower& tower = *main.tower;
    const bool sameLevel = hero.loaded() && hero.record.currentLevel == tower.Y;
    if (hero.loaded() && !sameLevel && !levelChangeRequested(main))
        problems.push_back(std::string(HeroFileName) + ": names level " + std::to_string(hero.record.currentLevel) +
                           ", the tower is level " + std::to_string(tower.Y) + "; the hero starts at the level's start");
    if (!tower.heroPosition || levelChangeRequested(main)) {
        tower.heroPosition = shareCopy(tower.Start);
        main.firstHeroSetend = true;
        main.loadNextLevel = main.reloadLevel = main.newGame = false;
    } else if (sameLevel && hero.record.hp && tower.contains(*hero.record.hp)) {
        tower.heroPosition = hero.record.hp;
        main.heroVisibleFrom = hero.record.heroVisibleFrom;
    } else {
        tower.heroPosition = shareCopy(tower.Start);
    }
}

// What seeing to the folder found (an unfinished save put in place, a
// crash's leftovers), reported once with the start's other problems.
std::vector<std::string> takeOpeningNotes(const SaveFolder& folder) {
    if (folder.session == nullptr) return {};
    std::vector<std::string> notes = std::move(folder.session->openingNotes);
    folder.session->openingNotes.clear();
    return notes;
}

}  // namespace

LevelStartResult startLevel(MainState& main, const SaveFolder& folder, const DecorationCatalogue& catalogue) {
    LevelStartResult result;
    // Within a run the state in memory decides the level and the next-level
    // request (the hero file may not hold them: its last write can have
    // failed); only a fresh launch takes them from the file.
    const bool freshLaunch = main.currentLevel == 0;
    Loaded<heroSave> hero = loadHeroPosition(folder);
    result.problems = takeOpeningNotes(folder);
    result.problems.insert(result.problems.end(), hero.problems.begin(), hero.problems.end());
    if (hero.loaded() && freshLaunch) main.loadNextLevel = hero.record.loadNextLevel;
    if (levelChangeRequested(main) || main.backToSettings) resetState(main);
    chooseTower(main, folder, catalogue, hero, freshLaunch, result);
    if (result.loaded) takeCountersFrom(main.tower->MainSave, main);
    locateHero(main, hero, result.problems);
    result.saves = saveLevelStart(main, folder, !result.loaded);
    main.firstDrawEND = true;
    main.currentLevel = main.tower->Y;
    result.level = main.tower->Y;
    return result;
}

LevelStartResult startLevelAnew(MainState& main, const SaveFolder& folder, const DecorationCatalogue& catalogue,
                                std::int32_t level) {
    LevelStartResult result;
    main.reloadLevel = true;
    resetState(main);
    main.tower = generateAndDecode(std::clamp(level, 1, MaxLevelNumber), catalogue);
    result.generated = true;
    main.targetsALL = static_cast<std::int32_t>(main.tower->topTargetPoints.size());
    main.specialsALL = static_cast<std::int32_t>(main.tower->topSpecialPoints.size());
    locateHero(main, Loaded<heroSave>{}, result.problems);
    result.saves = saveLevelStart(main, folder, true);
    main.firstDrawEND = true;
    main.currentLevel = result.level = main.tower->Y;
    return result;
}

GameVector heroWorldPosition(const Tower& tower) {
    const Coordinates& hero = tower.heroPosition ? *tower.heroPosition : tower.Start;
    GameVector position = tower.toGameVector(hero);
    const Coordinates above(hero.Y + 1, hero.X, hero.Z);
    if (tower.contains(above) && tower.at(above).isTransit && !tower.at(above).draw) position.y += StairHeroRaise;
    return position;
}

}  // namespace game
