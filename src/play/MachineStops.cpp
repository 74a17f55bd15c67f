// Reading a machine from its stops (see the header).
#include "play/MachineStops.h"

namespace game {

// Reads a machine's stops through one checked lookup, which gives null for a missing list, an
// index out of range or an empty entry. The pointers lead into the tower's own records and last
// only as long as those do.
const ElevatorStop* stopOf(const ElevatorControl& machine, std::int32_t i) {
    if (!machine.ElevatorStops || i < 0 || std::size_t(i) >= machine.ElevatorStops->size()) return nullptr;
    return (*machine.ElevatorStops)[std::size_t(i)].get();
}

const ElevatorStop* defaultStopOf(const ElevatorControl& machine) {
    return stopOf(machine, machine.defaultNrInElevatorStops);
}

StopView stopViewAt(const Tower& tower, const Coordinates& cell) {
    StopView view;
    if (!tower.contains(cell)) return view;
    const ElevatorControl* control = tower.at(cell).ElevatorPanel.get();
    if (control == nullptr) return view;
    const std::int32_t i = control->thisNrInElevatorStops;
    const ElevatorStop* stop = stopOf(*control, i);
    if (stop == nullptr) return view;
    view.control = control;
    view.stop = stop;
    view.index = i;
    // The ends of the list need no special case. With three stops, i = 0 asks for entry -1 and
    // gets null above; i = 2 asks for entry 3, gets null below, and isLast is true.
    view.above = stopOf(*control, i - 1);
    view.below = stopOf(*control, i + 1);
    view.isLast = std::size_t(i) + 1 == control->ElevatorStops->size();
    return view;
}

}  // namespace game
