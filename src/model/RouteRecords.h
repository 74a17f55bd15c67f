// The route records that are saved with the tower: the walk's deepest cell
// and an accepted shortcut. Plain data; the field order is part of the
// save-file layout.
#pragma once

#include <cstdint>

#include "model/Coordinates.h"

namespace game {

struct LongestRoad {
    CoordinatesRef Where;  // empty until the walk moves beyond its first step
    std::int32_t Number = 0;
};

// A shortcut between two road cells along one axis. The ends are values:
// the cells' flags and the machines take copies of them.
struct ShortcutWay {
    bool Road = false;
    bool Correct = false;
    std::int32_t WayLong = 0;
    Coordinates From;
    Coordinates To;
    std::int32_t NumFrom = 0;
    std::int32_t NumTo = 0;
};

}  // namespace game
