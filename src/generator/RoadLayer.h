// A packed copy of what the route walk's and the bricks' tests read from the
// grid: per cell whether it is road (Road == 1), taken at all (Road != 0), a
// dead end or the end cell, one bit each. A cell of the grid is 240 bytes, so
// a sight-line scan touched a cache line per cell looked at; here a floor of
// the game's 7 x 7 towers is one 64-bit word per fact, and a whole floor's
// stretch of a sight band, or of a crowding block, is one mask made when the
// layer is built. Floors of more than 64 cells are scanned cell by cell.
//
// The layer is built from the tower and then kept in step by its owner, who
// marks every change it makes to those four facts (the walk marks its moves
// and dead ends; bricks change none of them). It must not be kept across a
// stage that changes the road another way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Coordinates.h"
#include "model/Tower.h"

namespace game {

// The taken cells of the 3 x 3 x 3 block around a cell, the cell itself left
// out, sorted the way the crowding weights tell them apart. A cell with a
// flag counts once in `flagged` and once in each of its flags' counts.
struct BlockCensus {
    std::int32_t plainFaces = 0;   // no flag, sharing a face with the cell
    std::int32_t plainOthers = 0;  // no flag, touching only by an edge or a corner
    std::int32_t flagged = 0;      // a dead end, the end cell or both
    std::int32_t deadEnds = 0;
    std::int32_t ends = 0;
};

class RoadLayer {
public:
    explicit RoadLayer(const Tower& t);

    bool isTaken(const Coordinates& c) const { return test(taken_, c.Y, c.X, c.Z); }

    // The cell became road (Road = 1), or a dead end.
    void markRoad(const Coordinates& c);
    void markDeadEnd(const Coordinates& c) { set(deadEnd_, c.Y, c.X, c.Z); }

    // The road cells in the lines of sight of `c` ("covered": from above,
    // otherwise from below), in the order of TowerGenerator::IsCover without
    // bricks. Replaces the contents of `out`, whose storage is reused.
    void roadInSight(const Coordinates& c, bool covered, std::vector<Coordinates>& out) const;

    BlockCensus censusAround(const Coordinates& c) const;

private:
    using Bits = std::vector<std::uint64_t>;

    std::size_t bitOf(std::int32_t x, std::int32_t z) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(depth_) + static_cast<std::size_t>(z);
    }
    std::size_t wordOf(std::int32_t y, std::size_t bit) const {
        return static_cast<std::size_t>(y) * wordsPerFloor_ + bit / 64;
    }
    bool test(const Bits& bits, std::int32_t y, std::int32_t x, std::int32_t z) const {
        const std::size_t bit = bitOf(x, z);
        return ((bits[wordOf(y, bit)] >> (bit % 64)) & 1u) != 0;
    }
    void set(Bits& bits, std::int32_t y, std::int32_t x, std::int32_t z) {
        const std::size_t bit = bitOf(x, z);
        bits[wordOf(y, bit)] |= std::uint64_t{1} << (bit % 64);
    }
    bool oneWordFloors() const { return wordsPerFloor_ == 1; }
    void buildMasks();
    std::uint64_t sightMask(std::int32_t x, std::int32_t z, std::int32_t f) const;

    std::int32_t width_;
    std::int32_t floors_;
    std::int32_t depth_;
    std::size_t wordsPerFloor_;
    Bits road_, taken_, deadEnd_, end_;
    // One-word floors only: per cell of a floor, its sight band on the floor
    // f floors away (f = 0 .. maxReach_), its 3 x 3 block and its four
    // horizontal face neighbours; and the x and z of each bit.
    std::int32_t maxReach_ = 0;
    std::array<std::int32_t, 64> bitX_{}, bitZ_{};
    std::vector<std::uint64_t> sightMasks_;
    std::vector<std::uint64_t> blockMasks_;
    std::vector<std::uint64_t> faceMasks_;
};

}  // namespace game
