// The generator's scratch records: they live only while a tower is generated
// and are never saved (the walk's stack is empty once a walk has finished).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Coordinates.h"
#include "model/RouteRecords.h"

namespace game {

// One visibility loss that a move would cause.
struct CoverItem {
    game::Coordinates Coordinates;
    std::string VisibleFromKey;  // one of VisibleFromMap::Keys
    std::string From;            // "COVER" or "COVERED"
};

// One entry of the walk's stack; Cover is filled only on candidate steps.
struct Step {
    game::Coordinates Coordinates;
    std::vector<CoverItem> Cover;
};

// The answer of a move-legality test.
struct CanBe {
    bool Status = false;
    std::vector<CoverItem> Cover;
    std::string From;
};

// A branch cell waiting to be followed while false roads are labelled.
struct PossibleDirection {
    game::Coordinates Coordinates;
    std::int32_t SourceNnumber = -1;
};

// A shortcut candidate being ranked.
struct ShortcutWayTemp {
    std::int32_t WayLong = 0;
    ShortcutWay Road;
    bool Mode = false;  // true: a correct-way candidate
};

}  // namespace game
