// The game controller's save operations on its state: Save (points, then on
// a first save the tower with the controller's counters), savePoints,
// loadPoints, saveHeroLocalization, loadHeroPosition, and the level
// builder's Load of the tower with the points file laid over it. Each call
// opens, writes or reads and closes its files within the call, and reports
// failures instead of hiding them.
#pragma once

#include <memory>

#include "model/Tower.h"
#include "persistence/SaveFiles.h"
#include "play/MainState.h"

namespace game {

// Fails (reporting it) when the controller holds no tower.
SaveReport Save(MainState& main, const SaveFolder& folder, bool firstSave);
SaveReport savePoints(const MainState& main, const SaveFolder& folder);
SaveReport saveHeroLocalization(const MainState& main, const SaveFolder& folder);

Loaded<pointsSave> loadPoints(const SaveFolder& folder);
Loaded<heroSave> loadHeroPosition(const SaveFolder& folder);

// The saved tower, its point lists and visit counters replaced by those of
// the points file when that file exists and fits the tower.
Loaded<std::shared_ptr<Tower>> Load(const SaveFolder& folder);

}  // namespace game
