// The height and group culling components (see the header).
#include "construction/FloorCulling.h"

#include "construction/Culling.h"
#include "construction/Drawers.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {

namespace {

FloorWindow currentWindow(const Main& main) { return FloorWindow{main.newRangeDrawedMinY, main.newRangeDrawedMaxY}; }

}  // namespace

// --- FlowerDesapear -------------------------------------------------------------

int FlowerDesapear::executionOrder() const { return start_order::Culling; }

void FlowerDesapear::remapReferences(const engine::CloneMap& map) { tgor = map.mapAs(tgor); }

void FlowerDesapear::start() {
    checkyUP = checkyDown = transform().position().y;
    tgor = gameObject()->getComponent<engine::MeshRenderer>();
}

void FlowerDesapear::update() { checkyUP = checkyDown = transform().position().y; }

// Judged after every update, timer and routine of the frame: whatever moves
// the object this frame has moved it, so it is drawn from the very frame its
// height enters the window.
void FlowerDesapear::lateUpdate() {
    checkyUP = checkyDown = transform().position().y;
    if (NeverDesapear || Main::immortal == nullptr) return;
    const bool inView = heightInView(checkyUP, currentWindow(*Main::immortal));
    if (inView != thisRender) thisRender = setDrawing(*gameObject(), tgor, inView);
}

// --- combineDesapear ------------------------------------------------------------

int combineDesapear::executionOrder() const { return start_order::Culling; }

void combineDesapear::remapReferences(const engine::CloneMap& map) { tgor = map.mapAs(tgor); }

void combineDesapear::start() {
    tgor = gameObject()->getComponent<engine::MeshRenderer>();
    if (NeverDesapear || engine() == nullptr || Main::immortal == nullptr) return;
    const std::int32_t floorsPerGroup = Main::immortal->combineMultiplication;
    // Without a positive group size the one group is never hidden: it is
    // judged once, on no floor.
    const CulledFloors floors = floorsPerGroup > 0 ? groupFloorsInView(transform().position().y, floorsPerGroup)
                                                   : CulledFloors{};
    culling_.join(PieceCulling::of(*engine()), *this, floors);
}

void combineDesapear::judge(const FloorWindow& window) {
    if (NeverDesapear || Main::immortal == nullptr) return;
    const std::int32_t floorsPerGroup = Main::immortal->combineMultiplication;
    // Without a positive group size every floor shares one group at the
    // bottom: it holds the whole tower and is never hidden.
    const bool inView = floorsPerGroup <= 0 || groupInView(transform().position().y, floorsPerGroup, window);
    if (inView == thisRender) return;
    thisRender = setDrawing(*gameObject(), tgor, inView);
    if (!inView && engine() != nullptr) engine()->assets().releaseUnused();
}

}  // namespace game
