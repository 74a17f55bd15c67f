// The plant grower (see the header).
#include "construction/FlowerGrower.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MeshComponents.h"

namespace game {

void FlowerGrower::start() {
    // Not drawn while its size is swapped, so it never shows at full size
    // first; afterwards its drawer is as it was (culling may hold it off).
    auto* drawer = gameObject()->getComponent<engine::MeshRenderer>();
    const bool wasDrawn = drawer != nullptr && drawer->enabled();
    if (drawer != nullptr) drawer->setEnabled(false);
    targetScale = transform().localScale() * targetScaleMulti;
    transform().setLocalScale(engine::Vec3(0.0f));
    if (drawer != nullptr) drawer->setEnabled(wasDrawn);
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
