// Text views of a generated tower for towerctl: the one-line summary and the
// floor-by-floor character grid with its legend. Reads the tower only.
#pragma once

#include <cstdint>
#include <string>

#include "model/Tower.h"

namespace towerctl {

struct LevelCounts {
    std::int64_t roadCells = 0;
    std::int64_t bricks = 0;
};

LevelCounts countCells(const game::Tower& tower);

std::string summaryLine(const game::Tower& tower, std::int32_t attempts, double milliseconds);

// Every floor from the top down, rows z = 0.., columns x = 0.., after a legend.
std::string floorsText(const game::Tower& tower);

}  // namespace towerctl
