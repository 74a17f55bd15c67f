// The level start's decisions as one data operation, which the play
// scene's level builder calls when the scene starts: read the hero file,
// reset the controller's state on a request, choose the level and either
// load the saved tower or generate and decode a new one, set the counters,
// put the hero on a cell, write the save files and mark the start done.
// Places nothing in the scene; the floors, the hero object and the camera
// are the scene side's work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "construction/Decoration.h"
#include "model/Tower.h"
#include "persistence/SaveFiles.h"
#include "play/MainState.h"

namespace game {

struct LevelStartResult {
    bool loaded = false;     // the tower came from the tower file
    bool generated = false;  // a new tower was generated and decoded
    std::int32_t level = 0;  // the tower's floor count
    SaveReport saves;        // the writes of this start
    std::vector<std::string> problems;  // damaged or unusable save files met
};

LevelStartResult startLevel(MainState& main, const SaveFolder& folder, const DecorationCatalogue& catalogue);

// The same start when it builds level `level` anew (what a restart of that
// level does), whatever the folder holds; for tools that make save files.
LevelStartResult startLevelAnew(MainState& main, const SaveFolder& folder, const DecorationCatalogue& catalogue,
                                std::int32_t level);

// Where the hero object stands: its cell's world position, raised 0.8 when
// the cell above is a stair's upper, undrawn cell.
GameVector heroWorldPosition(const Tower& tower);

}  // namespace game
