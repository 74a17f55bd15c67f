// The cells that lie in a cell's lines of sight towards the four viewing
// sides: on each floor of the band (the cell's floor and those below it for
// "cover", the cell's floor and those above it for "covered"), the cells of
// the cell's own X and Z lines at horizontal distance f - 1 to f + 1, where f
// is the floor distance. Only the geometry and its visiting order live here;
// what counts as standing in the way is the caller's predicate, so the
// generator's packed road layer and the tower's cells share one definition.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace game {

// A stretch of a line, both ends included; empty when from > to.
struct SightStretch {
    std::int32_t from = 0;
    std::int32_t to = -1;
    bool empty() const { return from > to; }
};

// The stretches of one floor, in the lists' order: the X line below the
// cell's x, the Z line (one stretch when the two meet, the second then
// empty), the X line above x. X stretches hold x values on the cell's z, Z
// stretches z values on the cell's x; all lie inside the grid.
struct SightFloor {
    SightStretch belowX, lowZ, highZ, aboveX;
};

// The band's floors, from `top` down to `bottom` (none when bottom > top).
struct SightBand {
    std::int32_t top = -1;
    std::int32_t bottom = 0;
};

inline SightBand sightBand(std::int32_t width, std::int32_t floors, std::int32_t depth, std::int32_t x, std::int32_t y,
                           std::int32_t z, bool covered) {
    const std::int32_t reach = std::max({x, width - 1 - x, z, depth - 1 - z}) + 1;
    // Floors further than `reach` lie beyond every wall: their band starts
    // outside the grid, so they are not visited at all.
    if (covered) return SightBand{std::min(y + reach, floors - 1), y};
    return SightBand{y, std::max(y - reach, 0)};
}

inline SightFloor sightFloor(std::int32_t width, std::int32_t depth, std::int32_t x, std::int32_t y, std::int32_t z,
                             std::int32_t floor) {
    const std::int32_t f = std::abs(y - floor);
    const std::int32_t nearest = std::max(f - 1, 1);  // the X line skips the column itself
    SightFloor s;
    s.belowX = {std::max(x - f - 1, 0), x - nearest};
    // The two stretches of the Z line meet when f is 0 or 1.
    if (f <= 1) {
        s.lowZ = {std::max(z - f - 1, 0), std::min(z + f + 1, depth - 1)};
    } else {
        s.lowZ = {std::max(z - f - 1, 0), z - f + 1};
        s.highZ = {z + f - 1, std::min(z + f + 1, depth - 1)};
    }
    s.aboveX = {x + nearest, std::min(x + f + 1, width - 1)};
    return s;
}

// The band cell by cell: visit(y, x, z) in the order of the lists.
template <typename Visit>
void forEachInSight(std::int32_t width, std::int32_t floors, std::int32_t depth, std::int32_t x, std::int32_t y,
                    std::int32_t z, bool covered, Visit&& visit) {
    const SightBand band = sightBand(width, floors, depth, x, y, z, covered);
    for (std::int32_t d = band.top; d >= band.bottom; --d) {
        const SightFloor s = sightFloor(width, depth, x, y, z, d);
        for (std::int32_t v = s.belowX.from; v <= s.belowX.to; ++v) visit(d, v, z);
        for (std::int32_t i = s.lowZ.from; i <= s.lowZ.to; ++i) visit(d, x, i);
        for (std::int32_t i = s.highZ.from; i <= s.highZ.to; ++i) visit(d, x, i);
        for (std::int32_t v = s.aboveX.from; v <= s.aboveX.to; ++v) visit(d, v, z);
    }
}

}  // namespace game
