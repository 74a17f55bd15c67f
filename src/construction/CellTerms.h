// The small tests cell decoding and machine laying share: kept, shaft and
// pure shaft cells, a cell's current stop, and the four horizontal
// directions in the fixed order x+1, x-1, z+1, z-1. Reads cells only; a
// neighbour outside the grid is neither transit nor road.
#pragma once

#include <array>
#include <cstdint>

#include "model/Tower.h"

namespace game::cells {

struct Direction {
    std::int32_t dx;
    std::int32_t dz;
};

// x+1, x-1, z+1, z-1: the order every horizontal walk of decoding uses.
inline constexpr std::array<Direction, 4> Horizontal{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

inline Coordinates offset(const Coordinates& c, std::int32_t dy, std::int32_t dx, std::int32_t dz) {
    return Coordinates(c.Y + dy, c.X + dx, c.Z + dz);
}

inline bool isTransit(const Tower& t, const Coordinates& c) { return t.contains(c) && t.at(c).isTransit; }
inline bool isRoad(const Tower& t, const Coordinates& c) { return t.contains(c) && t.at(c).Road == 1; }

// Drawn road, or any route-level flag (the ones isAllFunctionFalse tests).
inline bool isKept(const Field& f) {
    return (f.draw && f.Road == 1) || !f.SpecialFunction.isAllFunctionFalse();
}

inline bool isShaftCell(const Tower& t, const Coordinates& c) {
    return t.at(c).isTransit && (isTransit(t, offset(c, 1, 0, 0)) || isTransit(t, offset(c, -1, 0, 0)));
}

bool isPureShaftCell(const Tower& t, const Coordinates& c);

// The stop the cell's ElevatorPanel stands for, or null.
const ElevatorStop* currentStop(const Field& f);

// True when the cell has a current stop of exactly this type.
bool currentStopIs(const Field& f, std::string_view type);

}  // namespace game::cells
