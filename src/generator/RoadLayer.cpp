// The packed road layer (see the header).
#include "generator/RoadLayer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "generator/SightLines.h"

namespace game {
namespace {

// The words counted here hold a few bits each: taking them one by one beats
// the portable popcount that builds without a popcount instruction call.
std::int32_t population(std::uint64_t bits) {
    std::int32_t n = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit: binary 1010 becomes
    // 1000, then 0, and gives 2.
    for (; bits != 0; bits &= bits - 1) ++n;
    return n;
}

}  // namespace

// The sizes are clamped to 0 first so that the casts to size_t cannot wrap, and the later members
// rely on being declared after them. The word count rounds up: 7 x 7 = 49 cells give (49 + 63) /
// 64 = 1 word, 65 cells would give 2. The other three layers start as copies of road_ while it is
// still all zero.
RoadLayer::RoadLayer(const Tower& t)
    : width_(std::max(t.TowerMatrix.width(), 0)),
      floors_(std::max(t.TowerMatrix.floors(), 0)),
      depth_(std::max(t.TowerMatrix.depth(), 0)),
      wordsPerFloor_((static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_) + 63) / 64),
      road_(static_cast<std::size_t>(floors_) * wordsPerFloor_, 0),
      taken_(road_),
      deadEnd_(road_),
      end_(road_) {
    for (std::int32_t y = 0; y < floors_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            for (std::int32_t z = 0; z < depth_; ++z) {
                const Field& cell = t.TowerMatrix(y, x, z);
                if (cell.Road == 1) set(road_, y, x, z);
                // Any non-zero Road counts as taken, but only the value 1 is road, so a cell can
                // crowd its neighbours without appearing in a sight line.
                if (cell.Road != 0) set(taken_, y, x, z);
                if (cell.SpecialFunction.TOP) set(deadEnd_, y, x, z);
                if (cell.SpecialFunction.END) set(end_, y, x, z);
            }
        }
    }
    if (oneWordFloors()) buildMasks();
}

void RoadLayer::buildMasks() {
    // A cell's band reaches at most this many floors away (see sightBand).
    maxReach_ = std::max(width_, depth_);
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
    // One row per cell, with one mask for each floor distance 0 to maxReach_: a 7 x 7 floor needs
    // 49 x 8 = 392 words.
    sightMasks_.assign(cells * static_cast<std::size_t>(maxReach_ + 1), 0);
    blockMasks_.assign(cells, 0);
    faceMasks_.assign(cells, 0);
    const auto bit = [&](std::int32_t x, std::int32_t z) { return std::uint64_t{1} << bitOf(x, z); };
    const auto inside = [&](std::int32_t x, std::int32_t z) { return x >= 0 && x < width_ && z >= 0 && z < depth_; };
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t z = 0; z < depth_; ++z) {
            const std::size_t cell = bitOf(x, z);
            bitX_[cell] = x;
            bitZ_[cell] = z;
            for (std::int32_t f = 0; f <= maxReach_; ++f) {
                // The mask depends on the distance f alone, so the same one serves a floor above
                // the cell and a floor below it; roadInSight looks it up by absolute distance.
                const SightFloor s = sightFloor(width_, depth_, x, f, z, 0);
                std::uint64_t mask = 0;
                for (std::int32_t v = s.belowX.from; v <= s.belowX.to; ++v) mask |= bit(v, z);
                for (std::int32_t i = s.lowZ.from; i <= s.lowZ.to; ++i) mask |= bit(x, i);
                for (std::int32_t i = s.highZ.from; i <= s.highZ.to; ++i) mask |= bit(x, i);
                for (std::int32_t v = s.aboveX.from; v <= s.aboveX.to; ++v) mask |= bit(v, z);
                sightMasks_[cell * static_cast<std::size_t>(maxReach_ + 1) + static_cast<std::size_t>(f)] = mask;
            }
            // The block mask keeps the cell's own bit, which censusAround needs on the floors
            // above and below. Neighbours outside the floor are skipped, as their bits would land
            // on other cells: corner (0, 0) gets 4 block bits and 2 face bits.
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                for (std::int32_t dz = -1; dz <= 1; ++dz) {
                    if (!inside(x + dx, z + dz)) continue;
                    blockMasks_[cell] |= bit(x + dx, z + dz);
                    if (std::abs(dx) + std::abs(dz) == 1) faceMasks_[cell] |= bit(x + dx, z + dz);
                }
            }
        }
    }
}

void RoadLayer::markRoad(const Coordinates& c) {
    set(road_, c.Y, c.X, c.Z);
    set(taken_, c.Y, c.X, c.Z);
}

void RoadLayer::roadInSight(const Coordinates& c, bool covered, std::vector<Coordinates>& out) const {
    out.clear();
    if (!oneWordFloors()) {
        forEachInSight(width_, floors_, depth_, c.X, c.Y, c.Z, covered, [&](std::int32_t y, std::int32_t x, std::int32_t z) {
            if (test(road_, y, x, z)) out.emplace_back(y, x, z);
        });
        return;
    }
    // Bits run x-major, so ascending bits give the X line below the cell,
    // then its Z line, then the X line above it: the order of the lists.
    const SightBand band = sightBand(width_, floors_, depth_, c.X, c.Y, c.Z, covered);
    // The start of this cell's row of masks, indexed by floor distance. The band must stay within
    // maxReach_ floors, or the index would run into the next cell's row.
    const std::uint64_t* masks = &sightMasks_[bitOf(c.X, c.Z) * static_cast<std::size_t>(maxReach_ + 1)];
    for (std::int32_t d = band.top; d >= band.bottom; --d) {
        // With one word per floor, the floor number is itself the index into road_, and a single
        // AND leaves just the road cells in sight on that floor.
        for (std::uint64_t hits = road_[static_cast<std::size_t>(d)] & masks[std::abs(c.Y - d)]; hits != 0;
             hits &= hits - 1) {
            // The lowest set bit is turned back into a cell through the tables: with depth 7, bit
            // 16 is x = 2, z = 2.
            const auto i = static_cast<std::int32_t>(std::countr_zero(hits));
            out.emplace_back(d, bitX_[static_cast<std::size_t>(i)], bitZ_[static_cast<std::size_t>(i)]);
        }
    }
}

BlockCensus RoadLayer::censusAround(const Coordinates& c) const {
    BlockCensus n;
    // Floors outside the tower are cut off, so a cell on the bottom or top floor is counted over
    // two floors instead of three.
    const std::int32_t lowest = std::max(c.Y - 1, 0), highest = std::min(c.Y + 1, floors_ - 1);
    if (!oneWordFloors()) {
        for (std::int32_t y = lowest; y <= highest; ++y) {
            for (std::int32_t x = std::max(c.X - 1, 0); x <= std::min(c.X + 1, width_ - 1); ++x) {
                for (std::int32_t z = std::max(c.Z - 1, 0); z <= std::min(c.Z + 1, depth_ - 1); ++z) {
                    if (Coordinates(y, x, z) == c || !test(taken_, y, x, z)) continue;
                    const bool deadEnd = test(deadEnd_, y, x, z), end = test(end_, y, x, z);
                    const bool face = std::abs(y - c.Y) + std::abs(x - c.X) + std::abs(z - c.Z) == 1;
                    n.plainFaces += !deadEnd && !end && face ? 1 : 0;
                    n.plainOthers += !deadEnd && !end && !face ? 1 : 0;
                    // A cell that is both a dead end and the end cell adds 1 here and 1 to each of
                    // the next two counts, so flagged can be less than their sum.
                    n.flagged += deadEnd || end ? 1 : 0;
                    n.deadEnds += deadEnd ? 1 : 0;
                    n.ends += end ? 1 : 0;
                }
            }
        }
        return n;
    }
    const std::size_t cell = bitOf(c.X, c.Z);
    // This bit has two uses: it is taken out of the block on the cell's own floor, so the cell
    // does not count itself, and it is the only face on the floors next to it.
    const std::uint64_t self = std::uint64_t{1} << cell;
    for (std::int32_t y = lowest; y <= highest; ++y) {
        const auto floor = static_cast<std::size_t>(y);
        // On the cell's own floor its four sides are faces; above and below,
        // only the cell of its column is.
        const bool own = y == c.Y;
        const std::uint64_t area = taken_[floor] & (own ? blockMasks_[cell] & ~self : blockMasks_[cell]);
        const std::uint64_t faces = own ? faceMasks_[cell] : self;
        const std::uint64_t flagged = area & (deadEnd_[floor] | end_[floor]);
        const std::uint64_t plain = area & ~flagged;
        // Flagged cells were removed first, so each taken cell lands in exactly one of plainFaces,
        // plainOthers and flagged. A plain cell straight above c is a face; one diagonal to c on
        // its own floor goes to plainOthers.
        n.plainFaces += population(plain & faces);
        n.plainOthers += population(plain & ~faces);
        n.flagged += population(flagged);
        n.deadEnds += population(area & deadEnd_[floor]);
        n.ends += population(area & end_[floor]);
    }
    return n;
}

}  // namespace game
