// Grows a plant from nothing to its full size: at start its full size is
// its scale times targetScaleMulti and its scale becomes 0; every frame the
// scale moves along the straight line towards the full size. A plant grown
// larger than its template wears the mesh made for that size
// (grownPlantMeshPath), when there is one: finer facets, the same outline.
// The end point's plants carry it. Must not activate its object: play does.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class FlowerGrower : public engine::ComponentOf<FlowerGrower> {
public:
    engine::Vec3 targetScale{1.0f};
    float transitionSpeed = 0.6f;  // scale units per second
    engine::Vec3 targetScaleMulti{1.0f};

    void start() override;
    void update() override;

private:
    void wearGrownMesh();
};

}  // namespace game
