// The game controller's save operations on its state: Save (points, then on
// a first save the tower with the controller's counters), savePoints,
// loadPoints, saveHeroLocalization, loadHeroPosition, and the level
// builder's Load of the tower with the points file laid over it. The files
// one moment changes are written as one set: the level start's (points,
// tower when it is new, hero) and a move's (points when a point was
// visited, hero). Every report also lands in the controller's save status,
// which the screens show until a save succeeds.
#pragma once

#include <memory>

#include "model/Tower.h"
#include "persistence/SaveFiles.h"
#include "play/MainState.h"

namespace game {

// Fails (reporting it) when the controller holds no tower.
SaveReport Save(MainState& main, const SaveFolder& folder, bool firstSave);
SaveReport savePoints(MainState& main, const SaveFolder& folder);
SaveReport saveHeroLocalization(MainState& main, const SaveFolder& folder);

// The level start's files as one set: the points, the tower with the
// controller's counters when `firstSave`, the hero.
SaveReport saveLevelStart(MainState& main, const SaveFolder& folder, bool firstSave);
// A move's files as one set: the points when `pointVisited`, the hero.
SaveReport saveMove(MainState& main, const SaveFolder& folder, bool pointVisited);

// The controller's save status after a report: cleared by a success, else
// the failure's class and words, and whether files are still owed.
void noteSaveReport(MainState& main, const SaveReport& report);

Loaded<pointsSave> loadPoints(const SaveFolder& folder);
Loaded<heroSave> loadHeroPosition(const SaveFolder& folder);

// The saved tower, its point lists and visit counters replaced by those of
// the points file when that file exists and fits the tower. A points file
// that does not fit, or whose tower file is unusable, is set aside; counters
// that disagree with the lists they count are counted again (and said so).
Loaded<std::shared_ptr<Tower>> Load(const SaveFolder& folder);

}  // namespace game
