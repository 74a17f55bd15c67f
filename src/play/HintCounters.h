// The controller's per-frame hint check: a granted hint raises a lastAddNr
// counter, and the next frame shows it once by catching the shown counter up.
// Answers the hint targets to pass to setHintRoad, in order, instead of
// drawing anything itself (the road and its arrows are the hint code's work).
#pragma once

#include <vector>

#include "model/Coordinates.h"
#include "play/MainState.h"

namespace game {

// Catches up each differing counter (end, then target point, then special
// point) and answers the cells whose hint road is due now. A point hint with
// every point of its kind visited is caught up but shows nothing.
std::vector<Coordinates> checkHintCounters(MainState& main);

}  // namespace game
