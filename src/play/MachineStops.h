// Reading a machine from one of its stops: the cell's own stop with the ones
// above and below it in the machine's list, and the machine's default stop
// (where its cabin rests, which holds the cabin and the trapdoor). Every
// index is checked, so a damaged record reads as "no stop". Plain rules.
#pragma once

#include <cstdint>

#include "model/Tower.h"

namespace game {

struct StopView {
    const ElevatorControl* control = nullptr;  // the cell's ElevatorPanel
    const ElevatorStop* stop = nullptr;        // its own stop (thisNrInElevatorStops)
    const ElevatorStop* above = nullptr;       // the stop before it in the list
    const ElevatorStop* below = nullptr;       // the stop after it
    std::int32_t index = -1;
    bool isLast = false;
};

// Empty (stop null) when the cell is outside the tower, holds no control,
// or its control names no stop of its list.
StopView stopViewAt(const Tower& tower, const Coordinates& cell);

// Entry i of the machine's list, or null.
const ElevatorStop* stopOf(const ElevatorControl& machine, std::int32_t i);
// ElevatorStops[defaultNrInElevatorStops], or null.
const ElevatorStop* defaultStopOf(const ElevatorControl& machine);

}  // namespace game
