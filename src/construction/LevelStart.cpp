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

// The level a request asks for; without a hero file the level number is
// unknown and the start falls back to level 1.
std::int32_t requestedLevel(const MainState& main, const Loaded<heroSave>& hero) {
    const std::int32_t saved = hero.loaded() ? hero.record.currentLevel : 0;
    if (main.reloadLevel) return std::max(saved, 1);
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
                 const Loaded<heroSave>& hero, LevelStartResult& result) {
    if (main.tower && !levelChangeRequested(main)) return;
    if (levelChangeRequested(main)) {
        main.tower = generateAndDecode(requestedLevel(main, hero), catalogue);
        result.generated = true;
    } else {
        Loaded<std::shared_ptr<Tower>> saved = Load(folder);
        result.problems.insert(result.problems.end(), saved.problems.begin(), saved.problems.end());
        if (saved.loaded()) {
            main.tower = std::move(saved.record);
            result.loaded = true;
        } else {
            // Only the tower file is lost: a hero file that still names the
            // level rebuilds that level, so the player keeps their progress.
            const std::int32_t level = hero.loaded() ? hero.record.currentLevel : 1;
            main.tower = generateAndDecode(level, catalogue);
            result.generated = true;
        }
    }
    main.targetsALL = static_cast<std::int32_t>(main.tower->topTargetPoints.size());
    main.specialsALL = static_cast<std::int32_t>(main.tower->topSpecialPoints.size());
}

// The hero's cell: the start on a new level, else where the hero file left it.
void locateHero(MainState& main, const Loaded<heroSave>& hero) {
    Tower& tower = *main.tower;
    if (!tower.heroPosition || levelChangeRequested(main)) {
        tower.heroPosition = shareCopy(tower.Start);
        main.firstHeroSetend = true;
        main.loadNextLevel = main.reloadLevel = main.newGame = false;
    } else if (hero.loaded() && hero.record.hp && tower.contains(*hero.record.hp)) {
        tower.heroPosition = hero.record.hp;
        main.heroVisibleFrom = hero.record.heroVisibleFrom;
    } else {
        tower.heroPosition = shareCopy(tower.Start);
    }
}

}  // namespace

LevelStartResult startLevel(MainState& main, const SaveFolder& folder, const DecorationCatalogue& catalogue) {
    LevelStartResult result;
    Loaded<heroSave> hero = loadHeroPosition(folder);
    result.problems = hero.problems;
    if (hero.loaded()) main.loadNextLevel = hero.record.loadNextLevel;
    if (levelChangeRequested(main) || main.backToSettings) resetState(main);
    chooseTower(main, folder, catalogue, hero, result);
    if (result.loaded) takeCountersFrom(main.tower->MainSave, main);
    locateHero(main, hero);
    result.saves = Save(main, folder, !result.loaded);
    result.saves.add(saveHeroLocalization(main, folder));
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
    locateHero(main, Loaded<heroSave>{});
    result.saves = Save(main, folder, true);
    result.saves.add(saveHeroLocalization(main, folder));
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
