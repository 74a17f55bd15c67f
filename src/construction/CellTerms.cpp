// The shared cell tests of decoding (see the header).
#include "construction/CellTerms.h"

namespace game::cells {

// Both vertical neighbours must be transit, so the top and bottom cells of a shaft do not qualify,
// nor does a cell with road on any of its four sides.
bool isPureShaftCell(const Tower& t, const Coordinates& c) {
    for (const Direction& d : Horizontal) {
        if (isRoad(t, offset(c, 0, d.dx, d.dz))) return false;
    }
    const Function& f = t.at(c).SpecialFunction;
    return isTransit(t, offset(c, 1, 0, 0)) && isTransit(t, offset(c, -1, 0, 0)) && !f.ShortENDPlatform &&
           !f.ShortSTARTplatform;
}

// Null covers a missing panel, a missing stop list and an index outside it; the returned pointer
// stays owned by the list.
const ElevatorStop* currentStop(const Field& f) {
    const ElevatorControl* panel = f.ElevatorPanel.get();
    if (!panel || !panel->ElevatorStops) return nullptr;
    const auto index = panel->thisNrInElevatorStops;
    if (index < 0 || static_cast<std::size_t>(index) >= panel->ElevatorStops->size()) return nullptr;
    return (*panel->ElevatorStops)[static_cast<std::size_t>(index)].get();
}

bool currentStopIs(const Field& f, std::string_view type) {
    const ElevatorStop* stop = currentStop(f);
    return stop && stop->elevatorType == type;
}

}  // namespace game::cells
