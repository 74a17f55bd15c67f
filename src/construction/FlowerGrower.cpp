// The plant grower (see the header).
#include "construction/FlowerGrower.h"

#include "assets/PieceTemplates.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MeshComponents.h"

#include <algorithm>

namespace game {

void FlowerGrower::start() {
    // Not drawn while its size is swapped, so it never shows at full size
    // first; afterwards its drawer is as it was (culling may hold it off).
    auto* drawer = gameObject()->getComponent<engine::MeshRenderer>();
    const bool wasDrawn = drawer != nullptr && drawer->enabled();
    if (drawer != nullptr) drawer->setEnabled(false);
    wearGrownMesh();
    targetScale = transform().localScale() * targetScaleMulti;
    transform().setLocalScale(engine::Vec3(0.0f));
    if (drawer != nullptr) drawer->setEnabled(wasDrawn);
}

// The plant keeps its template's name; the mesh for the largest side of its
// growth replaces the template's own (which is made for its own size).
void FlowerGrower::wearGrownMesh() {
    const float growth = std::max(targetScaleMulti.x, std::max(targetScaleMulti.y, targetScaleMulti.z));
    auto* holder = gameObject()->getComponent<engine::MeshFilter>();
    if (growth <= 1.0f || holder == nullptr || engine() == nullptr) return;
    auto grown = engine()->assets().getMesh(grownPlantMeshPath(gameObject()->name(), growth));
    if (grown) holder->setSharedMesh(grown.asset);
}

void FlowerGrower::update() {
    const engine::Vec3& scale = transform().localScale();
    if (scale == targetScale) return;
    // A negative speed would push the scale away from its target for ever.
    const float speed = transitionSpeed > 0.0f ? transitionSpeed : 0.0f;
    const float step = speed * (engine() != nullptr ? engine()->time().deltaTime() : 0.0f);
    transform().setLocalScale(engine::moveTowards(scale, targetScale, step));
}

}  // namespace game
