// The tap rules (see the header).
#include "play/TapRules.h"

#include <cmath>
#include <cstddef>

namespace game {
namespace {

// The control that carries the machine's call state: the one in the cell
// of its default stop (read only here).
const ElevatorControl* defaultControlOf(const Tower& tower, const ElevatorControl& machine) {
    if (!machine.ElevatorStops) return nullptr;
    const int index = machine.defaultNrInElevatorStops;
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // With three stops, 0 to 2 pass.
    if (index < 0 || std::size_t(index) >= machine.ElevatorStops->size()) return nullptr;
    const std::shared_ptr<ElevatorStop>& home = (*machine.ElevatorStops)[std::size_t(index)];
    if (!home || !home->coordinates || !tower.contains(*home->coordinates)) return nullptr;
    // The pointer is borrowed from the tower's cell and may be null, which calledAndArrived
    // accepts as "not arrived".
    return tower.at(*home->coordinates).ElevatorPanel.get();
}

// Both halves are needed. For a stop on floor 5, a cabin called to 5 but still under way fails on
// onTarget, and one resting at 2 after a call to 2 fails on stopY.
bool calledAndArrived(const ElevatorControl* control, const ElevatorStop& stop) {
    return control != nullptr && stop.coordinates && control->stopY == stop.coordinates->Y && control->onTarget;
}

}  // namespace

// Each axis is tested on its own and the limit itself is excluded. With a tolerance of 10, a shift
// of 9 by 9 is a tap, while 10 by 0 is not.
bool isTap(const PressPoint& down, const PressPoint& up, float tolerance) {
    return std::fabs(down.x - up.x) < tolerance && std::fabs(down.y - up.y) < tolerance;
}

// The match is exact, including case. A type not listed counts as having a cabin, so its stop can
// be selected only once the cabin has arrived.
bool isStopWithoutCabin(const std::string& elevatorType) {
    return elevatorType == "DRABINA" || elevatorType == "MAGNES" || elevatorType == "RIVERstart" ||
           elevatorType == "BASEN" || elevatorType == "MAGNESplatform";
}

// Uses the stop number of this very cell, where defaultControlOf uses the machine's default one.
// The result is null for a missing list, a number out of range or an empty slot.
std::shared_ptr<ElevatorStop> ownStop(const ElevatorControl& control) {
    if (!control.ElevatorStops) return nullptr;
    const int index = control.thisNrInElevatorStops;
    if (index < 0 || std::size_t(index) >= control.ElevatorStops->size()) return nullptr;
    return (*control.ElevatorStops)[std::size_t(index)];
}

std::shared_ptr<ElevatorStop> cabinStopAt(const Tower& tower, const Coordinates& cell) {
    if (!tower.contains(cell)) return nullptr;
    const Field& f = tower.at(cell);
    if (!f.SpecialFunction.ElevatorRoad || f.SpecialFunction.drabina || !f.ElevatorPanel) return nullptr;
    return ownStop(*f.ElevatorPanel);
}

bool maySelectCell(const Tower& tower, const Coordinates& cell) {
    if (!tower.contains(cell)) return false;
    const Field& f = tower.at(cell);
    if (!f.isRangeSet) return false;
    if (tower.heroPosition && *tower.heroPosition == cell) return false;
    // Ordinary cells and ladders need no more than the range mark; the checks below are for
    // machine stops.
    if (!f.SpecialFunction.ElevatorRoad || f.SpecialFunction.drabina) return true;
    if (!f.ElevatorPanel) return false;
    const std::shared_ptr<ElevatorStop> stop = ownStop(*f.ElevatorPanel);
    if (!stop) return false;
    if (isStopWithoutCabin(stop->elevatorType)) return true;
    // The call state is read from the default stop's control, not from this cell's, because
    // callMachinesInRange writes stopY there.
    return calledAndArrived(defaultControlOf(tower, *f.ElevatorPanel), *stop);
}

MarkerSetup markerSetupFor(const Tower& tower, const Coordinates& cell) {
    MarkerSetup setup;
    if (!tower.contains(cell)) return setup;
    const Field& f = tower.at(cell);
    if (std::shared_ptr<ElevatorStop> stop = cabinStopAt(tower, cell)) {
        setup.thisES = stop;
        // ElevatorPanel cannot be null here: cabinStopAt answers a stop only for a cell that has
        // one.
        setup.thisED = f.ElevatorPanel->DefaultPositionCoordinates;
        setup.followsCabin = !isStopWithoutCabin(stop->elevatorType);
    }
    // Set outside the branch, so a platform's start gets its arrow with or without a machine stop.
    setup.isOnArrow = f.SpecialFunction.ShortSTARTplatform;
    return setup;
}

bool cabinStandsAt(const Tower& tower, const CoordinatesRef& defaultCell, const ElevatorStop& stop) {
    if (!defaultCell || !tower.contains(*defaultCell)) return false;
    return calledAndArrived(tower.at(*defaultCell).ElevatorPanel.get(), stop);
}

}  // namespace game
