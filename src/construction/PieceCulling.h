// The culling of what the level builder placed, by floor: each cell
// component and each merged floor group registers when it starts with the
// floors over which its view can change; when the floor window moves, only
// those registered on the floors of the old and the new window are judged
// again, and a newly started one is judged once. So a floor out of view
// costs nothing per frame, however many were built. One per engine (a
// service), driven by the FloorCuller component of the play scene at the
// culling slot of the frame. Must not decide the window: the level start does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "construction/Culling.h"
#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace game {

// Something culled by the floor window.
class FloorCulled {
public:
    // Switches its drawing for the window (only on a change of state).
    virtual void judge(const FloorWindow& window) = 0;

protected:
    ~FloorCulled() = default;
};

// The floors over which a culled thing's view can change: it is drawn in no
// window that misses them all. lo > hi means none.
struct CulledFloors {
    std::int32_t lo = 0;
    std::int32_t hi = -1;
};

// The floors of a piece drawn while its range checkyDown..checkyUP meets the window.
CulledFloors pieceFloors(float checkyUP, float checkyDown);
// The floors of a merged group whose base stands at groupHeight.
CulledFloors groupFloorsInView(float groupHeight, std::int32_t floorsPerGroup);

class PieceCulling {
public:
    static std::shared_ptr<PieceCulling> of(engine::Engine& engine);

    void add(FloorCulled& culled, CulledFloors floors);
    void remove(FloorCulled& culled);

    // Judges what the move from the last window to this one can change, and
    // what registered since the last call.
    void cull(const FloorWindow& window);
    // How many were judged by the last cull (for tests of the per-frame work).
    std::size_t judgedLastTime() const { return judged_; }
    std::size_t registered() const { return floorsOf_.size(); }

private:
    void judgeFloors(std::int32_t lo, std::int32_t hi, const FloorWindow& window);

    std::unordered_map<std::int32_t, std::vector<FloorCulled*>> byFloor_;
    std::unordered_map<FloorCulled*, CulledFloors> floorsOf_;
    std::vector<FloorCulled*> wide_;   // spans too long to file floor by floor
    std::vector<FloorCulled*> fresh_;  // registered since the last cull
    FloorWindow last_;
    bool culledBefore_ = false;
    std::size_t judged_ = 0;
};

// Holds a registration, released when its holder goes; a copy (a template
// copy of a component) starts unregistered.
class CullingRegistration {
public:
    CullingRegistration() = default;
    CullingRegistration(const CullingRegistration&) {}
    CullingRegistration& operator=(const CullingRegistration&) = delete;
    ~CullingRegistration() { drop(); }

    void join(std::shared_ptr<PieceCulling> culling, FloorCulled& culled, CulledFloors floors);
    void drop();

private:
    std::shared_ptr<PieceCulling> culling_;
    FloorCulled* culled_ = nullptr;
};

// Drives the engine's piece culling with the controller's floor window, at
// the culling slot of every frame (after the level start moved the window).
class FloorCuller : public engine::ComponentOf<FloorCuller> {
public:
    void update() override;
    int executionOrder() const override;
};

}  // namespace game
