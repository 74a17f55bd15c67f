// Terms the play rules share: the six face neighbours in the game's order,
// the plain shortcut cell (inside a shortcut's track, not at its ends) and
// a machine's default-stop control, which carries its call state. Plain
// functions over the tower; no engine.
#pragma once

#include <array>

#include "model/Tower.h"

namespace game {

// x - 1, x + 1, z - 1, z + 1, y - 1, y + 1, as (dy, dx, dz).
inline constexpr std::array<std::array<int, 3>, 6> NeighbourOffsets{
    {{0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}}};

inline Coordinates neighbourOf(const Coordinates& c, std::size_t i) {
    return Coordinates(c.Y + NeighbourOffsets[i][0], c.X + NeighbourOffsets[i][1], c.Z + NeighbourOffsets[i][2]);
}

bool isPlainShortcut(const Function& f);

// The ElevatorPanel of the cell of the machine's default stop, or null when
// the machine has no such stop or that cell holds no control.
ElevatorControl* defaultStopControl(Tower& tower, const ElevatorControl& machine);

}  // namespace game
