// The controller's ten level counters and its hero-visibility map, copied to
// and from the tower's saved record of the same names: the one place that
// lists them, for the level start and the tower save. Plain data work only.
#pragma once

#include "model/MainSave.h"
#include "play/MainState.h"

namespace game {

void copyCountersInto(const MainState& main, mainSave& save);
void takeCountersFrom(const mainSave& save, MainState& main);

}  // namespace game
