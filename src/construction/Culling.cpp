// The culling decisions (see the header).
#include "construction/Culling.h"

namespace game {

PieceViewRange pieceViewRange(const Tower* tower, std::int32_t y, std::int32_t x, std::int32_t z) {
    PieceViewRange range{float(y), float(y), false};
    if (tower == nullptr) return range;
    const Coordinates cell(y, x, z);
    if (!tower->contains(cell)) return range;
    const ElevatorControlRef& machine = tower->at(cell).ElevatorPanel;
    // A machine without stops has nothing to span; it is culled as a plain piece.
    if (!machine || !machine->ElevatorStops || machine->ElevatorStops->empty()) return range;
    const ElevatorStopList& stops = *machine->ElevatorStops;
    // In float: a stop's floor number comes from the tower file, and one
    // beyond the int range must not overflow on the way.
    range.down = float(stops.back()->floorNr) - 1.0f;
    range.up = float(stops.front()->floorNr) + 1.0f;
    range.elevator = true;
    return range;
}

bool pieceInView(float checkyUP, float checkyDown, const FloorWindow& window) {
    return !(checkyUP < float(window.minY) || checkyDown > float(window.maxY));
}

bool heightInView(float height, const FloorWindow& window) {
    return !(height < float(window.minY) || height > float(window.maxY));
}

bool groupInView(float groupHeight, std::int32_t floorsPerGroup, const FloorWindow& window) {
    const float m = float(floorsPerGroup);
    return !(groupHeight + 2.0f * m <= float(window.minY) || groupHeight - m >= float(window.maxY));
}

}  // namespace game
