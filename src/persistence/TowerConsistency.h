// The checks a read tower must pass before the game may index its grid with
// the cells and stop numbers it holds: every cell that play or drawing looks
// up lies inside the grid, every stop index lies inside its stop list, and
// every plant choice has its two numbers. A file that reads as a graph but
// fails here is treated as damaged. Reads only.
#pragma once

#include <string>

#include "model/Tower.h"

namespace game {

// Empty when consistent; else what is wrong, in one line.
std::string findTowerInconsistency(const Tower& tower);

}  // namespace game
