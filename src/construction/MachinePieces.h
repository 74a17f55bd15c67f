// Steps of cell decoding that lay the machines' pieces: the cabins of the
// moving elevators with their rivers, the horizontal platforms' panel runs
// and arrows, and the stationary machines (pools, river starts, stand-alone
// magnets, ladders). Appends to the cells' piece lists only; the one random
// draw is a ladder's free angle.
#pragma once

#include "model/Tower.h"

namespace game {

void layMovingElevators(Tower& tower);
void layHorizontalPlatforms(Tower& tower);
void layStationaryMachines(Tower& tower);

}  // namespace game
