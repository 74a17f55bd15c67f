// Releasing what the view has left: a floor group long out of view gives
// back its merged objects and the pieces of its plain cells, and is made
// again from the tower when the view comes back, so memory follows the view
// however far the hero climbs. Which cells may go and how long a group
// waits are the floor plan's answers; this file applies them.
#include <algorithm>

#include "construction/Culling.h"
#include "construction/DrawTower.h"
#include "construction/FloorPlan.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Main.h"

namespace game {
namespace {

void destroyObject(engine::Engine* engine, SceneHandle handle) {
    if (engine::GameObject* object = sceneObject(engine, handle)) object->destroy();
}

void destroyGroupPart(engine::Engine* engine, CombinePack& pack, int g) {
    auto it = pack.find(g);
    if (it == pack.end()) return;
    destroyObject(engine, it->second);
    pack.erase(it);
}

FloorWindow windowOf(FloorRange wanted) { return FloorWindow{wanted.minY, wanted.maxY}; }

}  // namespace

// Groups near the window are the only ones whose view can change: those the
// culling keeps drawn (one group of margin) are marked seen, and a released
// one among them is built again, so it is drawn exactly when it was before.
void DrawTower::rebuildReturningGroups(Main& main, FloorRange wanted) {
    const std::int32_t m = main.combineMultiplication;
    if (m <= 0 || !tower_ || engine() == nullptr) return;
    const double now = engine()->time().time();
    const std::int32_t first = groupOf(std::max(wanted.minY - 2 * m, 0), m);
    const std::int32_t last = groupOf(std::max(wanted.maxY + m, 0), m);
    for (std::int32_t g = first; g <= last; ++g) {
        const float base = float(groupFloors(g, m, tower_->Y).minY);
        if (!groupInView(base, m, windowOf(wanted))) continue;
        if (releasedGroups_.count(g)) buildGroup(main, g);
        if (auto live = liveGroups_.find(g); live != liveGroups_.end()) live->second = now;
    }
}

// Only the groups at either end of what is built can have been out of view
// the longest: the window moves from floor to floor, so what it left lies
// beyond it in one run on each side.
void DrawTower::releaseGroupsLongOutOfView(Main& main, FloorRange wanted) {
    const std::int32_t m = main.combineMultiplication;
    if (m <= 0 || !tower_ || engine() == nullptr) return;
    const double now = engine()->time().time();
    const auto longGone = [&](int g, double seen) {
        const float base = float(groupFloors(g, m, tower_->Y).minY);
        return !groupInView(base, m, windowOf(wanted)) && now - seen >= GroupReleaseDelaySeconds;
    };
    while (!liveGroups_.empty() && longGone(liveGroups_.begin()->first, liveGroups_.begin()->second))
        releaseGroup(liveGroups_.begin()->first);
    while (!liveGroups_.empty() && longGone(liveGroups_.rbegin()->first, liveGroups_.rbegin()->second))
        releaseGroup(liveGroups_.rbegin()->first);
}

void DrawTower::releaseGroup(int g) {
    const FloorRange window = lastWindow_;
    Main* main = Main::immortal;
    if (main == nullptr || !tower_) return;
    destroyGroupPart(engine(), main->combinePack, g);
    destroyGroupPart(engine(), main->combinePackRoad, g);
    destroyGroupPart(engine(), main->combinePackWater, g);
    liveGroups_.erase(g);
    releasedGroups_.insert(g);
    const FloorRange floors = groupFloors(g, main->combineMultiplication, tower_->Y);
    for (std::int32_t j = floors.minY; j < floors.maxY; ++j) {
        if (floorPlaced(j)) placedFloors_[std::size_t(j)] = false;
        // A machine's cell may have been placed for its machine alone.
        for (std::int32_t x = 0; x < tower_->X; ++x)
            for (std::int32_t z = 0; z < tower_->Z; ++z) releaseCell(Coordinates(j, x, z), window);
    }
}

// A cell that keeps something the tower does not record (a cabin, the start
// or end, a range or hint marker showing) stays as it is, and so does the
// cell of a machine still drawn in the window; its floor is placed again
// around it.
void DrawTower::releaseCell(const Coordinates& c, FloorRange window) {
    const std::size_t index = cellIndex(*tower_, c);
    Field& f = tower_->at(c);
    if (!f.isDrawed || !releasableCell(f)) return;
    if (const engine::GameObject* hint = sceneObject(engine(), f.hint); hint != nullptr && hint->activeSelf()) return;
    const auto span = machineSpans_.find(index);
    FloorRange machineFloors;
    if (span != machineSpans_.end()) {
        machineFloors = machineViewFloors(span->second);
        const bool drawnNow = machineFloors.minY <= window.maxY && machineFloors.maxY >= window.minY;
        // A machine too tall to file floor by floor keeps its cells.
        if (drawnNow || machineFloors.maxY - machineFloors.minY > 64) return;
    }
    if (auto placed = cellObjects_.find(index); placed != cellObjects_.end()) {
        for (SceneHandle handle : placed->second) destroyObject(engine(), handle);
        cellObjects_.erase(placed);
    }
    f.range = f.hint = f.gift = f.flowerObject = f.flowerObject2 = f.magnes = NoSceneObject;
    f.isDrawed = false;
    if (span != machineSpans_.end())
        for (std::int32_t k = machineFloors.minY; k <= machineFloors.maxY; ++k) releasedMachineCells_[k].push_back(index);
}

// A released machine cell whose machine the window meets again is placed,
// as its pieces would be drawn now; an entry of a cell placed since is
// simply dropped.
void DrawTower::restoreMachineCells(FloorRange wanted) {
    if (releasedMachineCells_.empty() || !tower_) return;
    const std::size_t perFloor = std::size_t(tower_->X) * std::size_t(tower_->Z);
    for (std::int32_t k = wanted.minY; k <= wanted.maxY; ++k) {
        auto bucket = releasedMachineCells_.find(k);
        if (bucket == releasedMachineCells_.end()) continue;
        const std::vector<std::size_t> cells = std::move(bucket->second);
        releasedMachineCells_.erase(bucket);
        for (std::size_t index : cells) {
            const auto y = std::int32_t(index / perFloor), x = std::int32_t(index % perFloor / std::size_t(tower_->Z)),
                       z = std::int32_t(index % std::size_t(tower_->Z));
            if (tower_->TowerMatrix(y, x, z).isDrawed) continue;
            drawField(y, x, z);
            // Its group holds a placed cell again: it goes with the group
            // when the view has left that for a while.
            if (Main* main = Main::immortal) {
                const int g = groupOf(y, main->combineMultiplication);
                if (!liveGroups_.count(g)) liveGroups_[g] = engine() != nullptr ? engine()->time().time() : 0.0;
            }
        }
    }
}

}  // namespace game
