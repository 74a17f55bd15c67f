// The level's hint and point counters and the hero's visibility map, saved
// with the tower. Plain data; the field order is part of the save-file layout.
#pragma once

#include <cstdint>

#include "model/VisibleFromMap.h"

namespace game {

struct mainSave {
    std::int32_t lastAddNrEND = 0;
    std::int32_t LastHintNrEND = 0;
    std::int32_t lastAddNrPOINT = 0;
    std::int32_t LastHintNrPOINT = 0;
    std::int32_t lastAddNrSPECIAL = 0;
    std::int32_t LastHintNrSPECIAL = 0;
    std::int32_t targetsALL = 0;
    std::int32_t targetsVisited = 0;
    std::int32_t specialsALL = 0;
    std::int32_t specialsVisited = 0;
    VisibleFromMap heroVisibleFrom;
};

}  // namespace game
