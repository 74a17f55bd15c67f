// The generation loop and its retries (see the header).
#include "generator/GenerationLoop.h"

#include <algorithm>

#include "generator/TowerGenerator.h"

namespace game {
namespace {

constexpr std::int32_t TowerWidth = 7;
constexpr std::int32_t TowerDepth = 7;
constexpr std::int32_t LastAttemptIndex = 10'000;  // at most 10,001 attempts
constexpr std::int32_t BrickVisibleSides = 2;
constexpr std::int32_t ClearedFloors = 5;

std::unique_ptr<Tower> newLevelTower(std::int32_t floors) {
    return std::make_unique<Tower>(TowerWidth, floors, TowerDepth, true, true, 2);
}

}  // namespace

// The order matters: WalkCorrectly starts from LongestRoad and writes the SourceNnumber labels,
// the stub remover subtracts those labels from each dead end's Number, and setTopPointList groups
// the dead ends still in TopList by them.
bool runGenerationAttempt(Tower& tower) {
    TowerGenerator generator(tower);
    generator.RouteGenerate();
    generator.WalkCorrectly();
    generator.toShortFalseRoadRemover();
    generator.starisDrawer();
    generator.AddShortcutWay();
    return generator.setTopPointList();
}

void clearBricksAroundTargetPoints(Tower& tower) {
    for (const TopPoint& point : tower.topTargetPoints) {
        const Coordinates& p = *point.coordonates;
        // The upper bound is cut to the tower: a point on floor 18 of 20 gives min(23, 20) - 1 =
        // 19, so floors 18 and 19 are cleared.
        for (std::int32_t y = p.Y; y <= std::min(p.Y + ClearedFloors, tower.Y) - 1; ++y) {
            for (std::int32_t x = std::max(p.X - 1, 0); x <= std::min(p.X + 1, tower.X - 1); ++x) {
                for (std::int32_t z = std::max(p.Z - 1, 0); z <= std::min(p.Z + 1, tower.Z - 1); ++z) {
                    tower.TowerMatrix(y, x, z).SpecialFunction.BRICK = false;
                }
            }
        }
    }
}

std::unique_ptr<Tower> generateLevel(std::int32_t level, GenerationStats* stats) {
    if (level < 1) return nullptr;
    auto tower = newLevelTower(level);
    std::int32_t attempt = 0;
    bool ok = false;
    for (;; ++attempt) {
        ok = runGenerationAttempt(*tower);
        // The limit is tested after the attempt has run, so the last tower is kept and returned
        // even when it has too few points; only enoughPoints tells the caller.
        if (attempt >= LastAttemptIndex || ok) break;
        // Stages write labels and append points to the tower, so a retry needs a new one of the
        // same height.
        tower = newLevelTower(tower->Y);
    }
    TowerGenerator(*tower).AddBricks(BrickVisibleSides);
    clearBricksAroundTargetPoints(*tower);
    if (stats) {
        stats->attempts = attempt + 1;
        stats->enoughPoints = ok;
    }
    return tower;
}

}  // namespace game
