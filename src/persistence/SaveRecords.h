// The roots of the points file and the hero file. Plain data; the field
// order is the order of the members in the files.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Coordinates.h"
#include "model/TopPoint.h"
#include "model/VisibleFromMap.h"

namespace game {

struct pointsSave {
    std::vector<TopPoint> topTargetPoints;
    std::vector<TopPoint> topSpecialPoints;
    std::int32_t targetsALL = 0;
    std::int32_t targetsVisited = 0;
    std::int32_t specialsALL = 0;
    std::int32_t specialsVisited = 0;
};

struct heroSave {
    CoordinatesRef hp;
    VisibleFromMap heroVisibleFrom;
    bool loadNextLevel = false;
    bool reloadLevel = false;  // always written false
    bool newGame = false;      // always written false
    std::int32_t currentLevel = 0;
};

}  // namespace game
