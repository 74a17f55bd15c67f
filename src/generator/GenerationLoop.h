// The generation loop: builds a tower for a level number, retrying whole
// attempts until the level holds enough points, then adds bricks and clears
// them around the target points. Draws from the process-wide random source.
#pragma once

#include <cstdint>
#include <memory>

#include "model/Tower.h"

namespace game {

struct GenerationStats {
    std::int32_t attempts = 0;       // towers generated, the kept one included
    bool enoughPoints = false;       // the kept attempt satisfied the point count
};

// The tower of level `level` (7 x level x 7), or empty for a level below 1.
std::unique_ptr<Tower> generateLevel(std::int32_t level, GenerationStats* stats = nullptr);

// One attempt's stages on a fresh tower; answers whether it has enough points.
bool runGenerationAttempt(Tower& tower);

// Clears bricks in the 3 x 3 columns around each target point, on its floor
// and the four floors above.
void clearBricksAroundTargetPoints(Tower& tower);

}  // namespace game
