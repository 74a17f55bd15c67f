// The move-legality test on the packed road layer, shared by the route walk
// (which keeps one layer for the whole walk) and TowerGenerator::
// IsPossibleToGo (which builds one per call): the crowding count first, then
// the two visibility rules over the road cells in the cell's lines of sight.
// Losses go to a sink as in CoverRules.h; reads the tower and changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/CoverRules.h"
#include "generator/RoadLayer.h"
#include "model/Tower.h"

namespace game {

// True when the road around d is already too crowded to take d (Crowding.cpp).
bool isCrowded(const RoadLayer& layer, bool moreTurns, const Coordinates& d);

// `sight` is scratch storage, reused between calls.
template <typename Sink>
bool isPossibleToGo(const Tower& t, const RoadLayer& layer, const Coordinates& d, std::int32_t visibledirections,
                    std::vector<Coordinates>& sight, Sink&& sink) {
    if (isCrowded(layer, t.MoreTurns, d)) return false;
    const std::int32_t b = cover::sidesToKeep(visibledirections);
    layer.roadInSight(d, false, sight);
    // Both rules must allow the move and neither changes anything, so the
    // second is not asked once the first refuses.
    if (!cover::judgeCover(t, false, sight, d, b, sink)) return false;
    layer.roadInSight(d, true, sight);
    return cover::judgeCovered(t, false, sight, d, b, sink);
}

}  // namespace game
