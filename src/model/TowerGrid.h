// The tower's dense grid of cells, indexed [y][x][z] with z fastest. Its size
// is fixed at construction and the grid itself cannot be reassigned; single
// cells may be replaced by fresh ones (the generator's stub removal does).
// Index checks are the caller's job (use contains()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Coordinates.h"
#include "model/Field.h"

namespace game {

class TowerGrid {
public:
    TowerGrid(std::int32_t floors, std::int32_t width, std::int32_t depth)
        : floors_(floors), width_(width), depth_(depth), cells_(cellCount(floors, width, depth)) {}

    TowerGrid(const TowerGrid&) = delete;
    TowerGrid& operator=(const TowerGrid&) = delete;
    TowerGrid& operator=(TowerGrid&&) = delete;

    std::int32_t floors() const { return floors_; }
    std::int32_t width() const { return width_; }
    std::int32_t depth() const { return depth_; }
    std::size_t size() const { return cells_.size(); }

    bool contains(std::int32_t y, std::int32_t x, std::int32_t z) const {
        return y >= 0 && y < floors_ && x >= 0 && x < width_ && z >= 0 && z < depth_;
    }
    bool contains(const Coordinates& c) const { return contains(c.Y, c.X, c.Z); }

    Field& operator()(std::int32_t y, std::int32_t x, std::int32_t z) { return cells_[indexOf(y, x, z)]; }
    const Field& operator()(std::int32_t y, std::int32_t x, std::int32_t z) const { return cells_[indexOf(y, x, z)]; }
    Field& operator[](const Coordinates& c) { return (*this)(c.Y, c.X, c.Z); }
    const Field& operator[](const Coordinates& c) const { return (*this)(c.Y, c.X, c.Z); }

    // Puts a brand-new cell in place of the old one.
    void replaceWithNewField(const Coordinates& c) { (*this)[c] = Field{}; }

private:
    static std::size_t cellCount(std::int32_t floors, std::int32_t width, std::int32_t depth) {
        if (floors <= 0 || width <= 0 || depth <= 0) return 0;
        return static_cast<std::size_t>(floors) * static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    }
    std::size_t indexOf(std::int32_t y, std::int32_t x, std::int32_t z) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(depth_) +
               static_cast<std::size_t>(z);
    }

    std::int32_t floors_;
    std::int32_t width_;
    std::int32_t depth_;
    std::vector<Field> cells_;
};

}  // namespace game
