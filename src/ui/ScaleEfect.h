// Grows the scene's particle effects with an object: when it starts, every
// active particle effect in the scene shrinks to a hundredth, and from then
// on each one's scale is its size at that moment times this object's x
// scale, so an effect grows as the object grows. Our particle effects are
// the end point's looks (the objects an EndEfect holds: the idle glow and
// the finale burst). An effect inside this object's own tree already
// follows its scale and is left alone. Must not move or activate anything.
#pragma once

#include "engine/Component.h"
#include "engine/Ids.h"
#include "engine/Math.h"

#include <vector>

namespace game {

class ScaleEfect : public engine::ComponentOf<ScaleEfect> {
public:
    // The x scale last applied.
    float scale = 0.0f;
    // The particle effects found at start.
    std::vector<engine::ObjectId> particles;

    void start() override;
    void update() override;

private:
    void apply(float s);

    // Each effect's scale when this started, in the order of `particles`.
    std::vector<engine::Vec3> madeWith_;
    // This object's placement at the last look.
    engine::Mat4 lastPlacement_{0.0f};
};

}  // namespace game
