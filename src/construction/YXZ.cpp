// The cell component (see the header).
#include "construction/YXZ.h"

#include "construction/Culling.h"
#include "construction/Drawers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {

void YXZ::setCell(int cellY, int cellX, int cellZ, const engine::Vec3& position) {
    y = cellY;
    x = cellX;
    z = cellZ;
    realPosition = position;
}

int YXZ::executionOrder() const { return start_order::Culling; }

// A drawer outside the copied tree maps to null, and so does a tgor not yet found.
void YXZ::remapReferences(const engine::CloneMap& map) { tgor = map.mapAs(tgor); }

void YXZ::start() {
    // The range is worked out from the cell here, so setCell has to run first: a later setCell
    // leaves checkyUP and checkyDown as they were.
    const PieceViewRange range = pieceViewRange(Main::immortal ? Main::immortal->tower.get() : nullptr, y, x, z);
    checkyUP = range.up;
    checkyDown = range.down;
    thisisElevator = range.elevator;
    tgor = gameObject()->getComponent<engine::MeshRenderer>();
    if (!NeverDesapear && engine() != nullptr)
        culling_.join(PieceCulling::of(*engine()), *this, pieceFloors(checkyUP, checkyDown));
}

void YXZ::judge(const FloorWindow& window) {
    if (NeverDesapear) return;
    const bool inView = pieceInView(checkyUP, checkyDown, window);
    // setDrawing runs only when the verdict differs from thisRender, which keeps what that call
    // returned rather than inView itself.
    if (inView != thisRender) thisRender = setDrawing(*gameObject(), tgor, inView);
}

}  // namespace game
