// A generated, decoded level with the extras a played level carries (a hero
// cell, a visited point, counters, a generator stack entry), shared by the
// save-file tests and the .NET peer tests.
#pragma once

#include <memory>

#include "construction/CellDecoding.h"
#include "generator/GenerationLoop.h"
#include "model/RandomSource.h"

namespace game::testing {

inline std::unique_ptr<Tower> savedLevel(std::int32_t level, std::uint64_t seed) {
    RandomSourceScope scope(std::make_unique<Pcg32Random>(seed));
    auto t = generateLevel(level);
    decodeWhatToDraw(*t, setLists());
    t->heroPosition = t->TopList.empty() ? shareCopy(t->Start) : t->TopList.front();
    if (!t->topTargetPoints.empty()) t->topTargetPoints.back().iWasHere = true;
    t->MainSave.lastAddNrEND = 3;
    t->MainSave.specialsVisited = -2;
    t->MainSave.heroVisibleFrom.set("positiveZ", false);
    Step step{Coordinates(0, 1, 2), {CoverItem{Coordinates(0, 3, 4), "negativeX", "COVER"}}};
    TowerPrivateAccess::stos(*t).push(step);
    TowerPrivateAccess::ifPopThenTop(*t) = false;
    return t;
}

}  // namespace game::testing
