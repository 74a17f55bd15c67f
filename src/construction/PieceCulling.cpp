// The culling by floor (see the header).
#include "construction/PieceCulling.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {
namespace {

// Longer spans (a machine whose stops a damaged file puts far apart) are
// judged at every move instead of being filed on each of their floors.
constexpr std::int32_t LongestFiledSpan = 64;

// The culling is held by shared pointer so that a CullingRegistration can keep it alive too and
// still remove itself after the service is gone.
struct CullingService {
    std::shared_ptr<PieceCulling> culling = std::make_shared<PieceCulling>();
};

// Rounds down, so 2.7 gives 2 and -0.5 gives -1. The limits come first because casting a float
// outside the integer's range is undefined; written as negations, they also catch NaN, which ends
// at the low limit.
std::int32_t floorAtOrBelow(float value) {
    if (!(value > -1e9f)) return -1000000000;
    if (!(value < 1e9f)) return 1000000000;
    return std::int32_t(std::floor(value));
}

std::int32_t floorAtOrAbove(float value) {
    if (!(value > -1e9f)) return -1000000000;
    if (!(value < 1e9f)) return 1000000000;
    return std::int32_t(std::ceil(value));
}

// Fills the gap with the last entry, so the list's order is not kept. A missing entry is no error:
// remove relies on that for fresh_, which each cull empties.
void eraseOne(std::vector<FloorCulled*>& list, FloorCulled* culled) {
    auto it = std::find(list.begin(), list.end(), culled);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

CulledFloors pieceFloors(float checkyUP, float checkyDown) {
    // Drawn while checkyUP >= window.minY and checkyDown <= window.maxY: any
    // window doing so holds a floor between the two values.
    const float lo = std::min(checkyUP, checkyDown), hi = std::max(checkyUP, checkyDown);
    // Rounds outwards: a range of 2.5 to 3.2 is filed on floors 2 to 4.
    return CulledFloors{floorAtOrBelow(lo), floorAtOrAbove(hi)};
}

CulledFloors groupFloorsInView(float groupHeight, std::int32_t floorsPerGroup) {
    const float m = float(std::max(floorsPerGroup, 0));
    // For a base at 10 with 5 floors per group this gives floors 5 to 20.
    return CulledFloors{floorAtOrBelow(groupHeight - m), floorAtOrAbove(groupHeight + 2.0f * m)};
}

std::shared_ptr<PieceCulling> PieceCulling::of(engine::Engine& engine) {
    if (CullingService* service = engine.service<CullingService>()) return service->culling;
    auto service = std::make_shared<CullingService>();
    engine.setService(service);
    return service->culling;
}

// Adding again replaces the old registration. The span is remembered in floorsOf_ so that remove
// can find the same lists; an empty span goes into fresh_ alone and is judged once.
void PieceCulling::add(FloorCulled& culled, CulledFloors floors) {
    if (floorsOf_.count(&culled)) remove(culled);
    floorsOf_[&culled] = floors;
    fresh_.push_back(&culled);
    if (floors.lo > floors.hi) return;
    // Widened to 64 bits because the difference of two 32-bit floors can overflow. Floors 0 to 64
    // are still filed one by one, 0 to 65 go to wide_. The test in remove must stay the same as
    // this one.
    if (std::int64_t(floors.hi) - floors.lo > LongestFiledSpan) {
        wide_.push_back(&culled);
        return;
    }
    for (std::int32_t k = floors.lo; k <= floors.hi; ++k) byFloor_[k].push_back(&culled);
}

void PieceCulling::remove(FloorCulled& culled) {
    auto found = floorsOf_.find(&culled);
    if (found == floorsOf_.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const CulledFloors floors = found->second;
    floorsOf_.erase(found);
    eraseOne(fresh_, &culled);
    if (floors.lo > floors.hi) return;
    if (std::int64_t(floors.hi) - floors.lo > LongestFiledSpan) {
        eraseOne(wide_, &culled);
        return;
    }
    for (std::int32_t k = floors.lo; k <= floors.hi; ++k) {
        auto bucket = byFloor_.find(k);
        if (bucket == byFloor_.end()) continue;
        eraseOne(bucket->second, &culled);
        if (bucket->second.empty()) byFloor_.erase(bucket);
    }
}

// A piece filed on several of these floors is judged, and counted in judged_, once for each of
// them.
void PieceCulling::judgeFloors(std::int32_t lo, std::int32_t hi, const FloorWindow& window) {
    for (std::int32_t k = lo; k <= hi; ++k) {
        auto bucket = byFloor_.find(k);
        if (bucket == byFloor_.end()) continue;
        // Judging only switches drawers: it never adds or removes from the lists.
        for (FloorCulled* culled : bucket->second) culled->judge(window);
        judged_ += bucket->second.size();
    }
}

void PieceCulling::cull(const FloorWindow& window) {
    judged_ = 0;
    const bool moved = !culledBefore_ || window.minY != last_.minY || window.maxY != last_.maxY;
    if (moved) {
        // What is drawn in neither window stays as it is: only the floors of
        // the two windows can hold a change.
        if (culledBefore_ && last_.maxY >= window.minY - 1 && window.maxY >= last_.minY - 1) {
            // Overlapping or adjoining windows are walked as one range: from 3..8 to 5..10 it
            // judges floors 3 to 10, each once.
            judgeFloors(std::min(last_.minY, window.minY), std::max(last_.maxY, window.maxY), window);
        } else {
            // Windows far apart are walked separately, so a jump from 0..5 to 40..45 visits 12
            // floors, not the 46 of the whole stretch. The old floors are judged against the new
            // window, which is what switches them off.
            if (culledBefore_) judgeFloors(last_.minY, last_.maxY, window);
            judgeFloors(window.minY, window.maxY, window);
        }
        for (FloorCulled* culled : wide_) culled->judge(window);
        judged_ += wide_.size();
    }
    // Runs even when the window stood still, since a new piece has not been judged against it yet.
    for (FloorCulled* culled : fresh_) culled->judge(window);
    judged_ += fresh_.size();
    fresh_.clear();
    last_ = window;
    culledBefore_ = true;
}

// Only the address of culled is kept, so it must stay valid until drop or the destructor has run.
void CullingRegistration::join(std::shared_ptr<PieceCulling> culling, FloorCulled& culled, CulledFloors floors) {
    drop();
    culling_ = std::move(culling);
    culled_ = &culled;
    if (culling_) culling_->add(culled, floors);
}

// Clearing both fields makes a second call do nothing, so the destructor may follow an explicit
// drop.
void CullingRegistration::drop() {
    if (culling_ && culled_ != nullptr) culling_->remove(*culled_);
    culling_.reset();
    culled_ = nullptr;
}

int FloorCuller::executionOrder() const { return start_order::Culling; }

void FloorCuller::update() {
    // Without a controller no cull runs, and newly registered pieces wait in fresh_ for the first
    // frame that has one.
    if (Main::immortal == nullptr || engine() == nullptr) return;
    const Main& main = *Main::immortal;
    PieceCulling::of(*engine())->cull(FloorWindow{main.newRangeDrawedMinY, main.newRangeDrawedMaxY});
}

}  // namespace game
