// A target or special point of the level. It holds the very Coordinates
// record of its dead-end entry, so a save keeps the two as one object.
#pragma once

#include "model/Coordinates.h"

namespace game {

struct TopPoint {
    CoordinatesRef coordonates;
    bool iWasHere = false;

    explicit TopPoint(CoordinatesRef coord) : coordonates(std::move(coord)) {}
};

}  // namespace game
