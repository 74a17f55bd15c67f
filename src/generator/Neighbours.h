// The six face neighbours of a cell in the game's fixed order x - 1, x + 1,
// z - 1, z + 1, y - 1, y + 1, keeping only those inside the grid. Every
// generator stage that visits neighbours uses this order; changing it
// changes the towers that a random sequence gives.
#pragma once

#include <array>
#include <cstddef>

#include "model/Coordinates.h"
#include "model/TowerGrid.h"

namespace game {

struct NeighbourList {
    std::array<Coordinates, 6> cells;
    std::size_t count = 0;

    const Coordinates* begin() const { return cells.data(); }
    const Coordinates* end() const { return cells.data() + count; }
};

inline NeighbourList neighboursInGrid(const TowerGrid& grid, const Coordinates& c) {
    const std::array<Coordinates, 6> all{Coordinates(c.Y, c.X - 1, c.Z), Coordinates(c.Y, c.X + 1, c.Z),
                                         Coordinates(c.Y, c.X, c.Z - 1), Coordinates(c.Y, c.X, c.Z + 1),
                                         Coordinates(c.Y - 1, c.X, c.Z), Coordinates(c.Y + 1, c.X, c.Z)};
    NeighbourList list;
    for (const Coordinates& n : all) {
        if (grid.contains(n)) list.cells[list.count++] = n;
    }
    return list;
}

}  // namespace game
