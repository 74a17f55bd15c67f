// An integer grid position of the tower: X and Z horizontal, Y the floor.
// Plain data; the field order X, Y, Z is part of the save-file layout.
// Must not grow behaviour beyond construction and comparison.
#pragma once

#include <cstdint>
#include <memory>

namespace game {

struct Coordinates {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;

    Coordinates() = default;
    // Floor first, as every caller in the game passes it: (y, x, z).
    Coordinates(std::int32_t y, std::int32_t x, std::int32_t z) : X(x), Y(y), Z(z) {}

    bool operator==(const Coordinates&) const = default;
};

// A Coordinates record that other records may share (a dead end and its
// point, a stop and its machine); empty where the model allows "no cell".
using CoordinatesRef = std::shared_ptr<Coordinates>;

inline CoordinatesRef shareCopy(const Coordinates& c) { return std::make_shared<Coordinates>(c); }

}  // namespace game
