// The merging components: combineMeshs merges every piece under a floor
// group object into one mesh on the group, on the first frame the group
// has pieces, then removes the pieces; combineMeshsSingle and
// combineMeshsFlowers do the same for groups that templates carry and give
// the result a material of their own. QuadCreator builds one unit cube
// leaving out the faces towards brick neighbours. Each adds a mesh holder
// and a mesh drawer to its object when they are missing.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "model/Coordinates.h"

#include <memory>

namespace game {

class combineMeshs : public engine::ComponentOf<combineMeshs> {
public:
    bool combined = false;

    void onEnable() override;  // makes sure holder and drawer exist
    void update() override;
    int executionOrder() const override;
    void Combine();
};

class combineMeshsSingle : public engine::ComponentOf<combineMeshsSingle> {
public:
    bool combined = false;
    std::shared_ptr<engine::Material> material;

    void onEnable() override;
    void start() override;  // material = "Materials/MobileBlock"
    void update() override;
    int executionOrder() const override;
    void Combine();
};

class combineMeshsFlowers : public engine::ComponentOf<combineMeshsFlowers> {
public:
    bool combined = false;
    std::shared_ptr<engine::Material> material;

    void onEnable() override;
    void start() override;  // material = "Materials/Blue_Tree"
    void update() override;
    int executionOrder() const override;
    void Combine();
};

class QuadCreator : public engine::ComponentOf<QuadCreator> {
public:
    Coordinates co;
    bool front = true;
    bool back = true;
    bool top = true;
    bool bottom = true;
    bool left = true;
    bool right = true;
    float width = 1.0f;
    float height = 1.0f;

    void start() override;  // builds the mesh
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
