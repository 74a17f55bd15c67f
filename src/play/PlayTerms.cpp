// The shared play terms (see the header).
#include "play/PlayTerms.h"

namespace game {

// Answers small questions about a cell's shortcut flags and a machine's default stop, reading the
// tower without changing it.
bool isPlainShortcut(const Function& f) {
    return f.SHORT && !f.ShortSTARTelevator && !f.ShortENDelevator && !f.ShortSTARTplatform && !f.ShortENDPlatform;
}

ElevatorControl* defaultStopControl(Tower& tower, const ElevatorControl& machine) {
    if (!machine.ElevatorStops) return nullptr;
    const ElevatorStopList& stops = *machine.ElevatorStops;
    const int index = machine.defaultNrInElevatorStops;
    if (index < 0 || std::size_t(index) >= stops.size() || !stops[std::size_t(index)] ||
        !stops[std::size_t(index)]->coordinates)
        return nullptr;
    const Coordinates& cell = *stops[std::size_t(index)]->coordinates;
    if (!tower.contains(cell)) return nullptr;
    // The tower's cell keeps ownership, so the pointer lasts only as long as that cell holds this
    // panel.
    return tower.at(cell).ElevatorPanel.get();
}

}  // namespace game
