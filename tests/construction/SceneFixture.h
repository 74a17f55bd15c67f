// A headless play scene for the merging, culling and growing components: an
// engine without a backend (it still builds its render list every frame), the
// controller as immortal, piece templates with a box mesh, and floor groups
// made the way floor drawing makes them (group object at its base height,
// pieces placed lowered by it and put under it keeping their world placement).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/PieceCulling.h"
#include "construction/CombineMeshes.h"
#include "construction/FloorCulling.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "play/Main.h"

namespace game::testing {

constexpr double kFrameSeconds = 0.1;

// A box with one sub-mesh per entry of `subMeshes` (faces split among them in
// turn), standing on its floor: x, z in [-0.5, 0.5], y in [0, 1].
inline std::shared_ptr<engine::Mesh> boxMesh(std::size_t subMeshes = 1) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 1, -0.5f}, {-0.5f, 1, -0.5f},
                       {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}});
    const std::vector<std::vector<std::uint32_t>> faces{{0, 2, 1, 0, 3, 2}, {4, 5, 6, 4, 6, 7}, {0, 1, 5, 0, 5, 4},
                                                        {3, 7, 6, 3, 6, 2}, {0, 4, 7, 0, 7, 3}, {1, 2, 6, 1, 6, 5}};
    std::vector<std::vector<std::uint32_t>> lists(subMeshes);
    for (std::size_t f = 0; f < faces.size(); ++f)
        lists[f % subMeshes].insert(lists[f % subMeshes].end(), faces[f].begin(), faces[f].end());
    mesh->setSubMeshCount(subMeshes);
    for (std::size_t s = 0; s < subMeshes; ++s) mesh->setTriangles(lists[s], s);
    mesh->recalculateNormals();
    return mesh;
}

// A piece template as the level builder's are: a mesh holder and a drawer.
inline std::shared_ptr<engine::GameObject> pieceTemplate(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                                         std::vector<std::shared_ptr<engine::Material>> materials) {
    auto root = std::make_shared<engine::GameObject>(name);
    root->addComponent<engine::MeshFilter>(std::move(mesh));
    root->addComponent<engine::MeshRenderer>()->setMaterials(std::move(materials));
    return root;
}

// Runs a scene action in its start (like the level start) or in its first
// update (like the level builder when the hero leaves the drawn floors).
class SceneAction : public engine::ComponentOf<SceneAction> {
public:
    std::function<void()> action;
    bool inUpdate = false;
    void start() override {
        if (!inUpdate) runOnce();
    }
    void update() override {
        if (inUpdate) runOnce();
    }

private:
    void runOnce() {
        if (action) action();
        action = nullptr;
    }
};

class PlayScene {
public:
    PlayScene() {
        engine.world().createObject("Main")->addComponent<Main>();
        // The play scene's level builder drives the culling by floor.
        engine.world().createObject("Culler")->addComponent<FloorCuller>();
        frame();
        // Every floor in view unless a test moves the window.
        main().newRangeDrawedMinY = 0;
        main().newRangeDrawedMaxY = 1000;
    }

    Main& main() { return *Main::immortal; }
    engine::World& world() { return engine.world(); }
    void frame(double seconds = kFrameSeconds) { engine.frame(seconds); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // A floor group as floor drawing makes it: standing at its base height,
    // merging and group culling on it, a material of its own, a collider.
    engine::GameObject* floorGroup(const std::string& name, std::int32_t group,
                                   const std::shared_ptr<engine::Material>& material) {
        engine::GameObject* object = world().createObject(name + std::to_string(group));
        object->transform().setPosition({0.0f, float(group * main().combineMultiplication), 0.0f});
        object->addComponent<combineMeshs>();
        object->getComponent<engine::MeshRenderer>()->setMaterial(material);
        object->addComponent<combineDesapear>();
        object->addComponent<engine::MeshCollider>();
        return object;
    }

    // A piece of the cell (x, floor, z), placed relative to its group's base
    // floor, turned, then put under the group keeping its world placement.
    engine::GameObject* groupPiece(engine::GameObject& group, const engine::GameObject& source, float x,
                                   std::int32_t floor, float z, float turnDegrees = 0.0f) {
        const std::int32_t base = (floor / main().combineMultiplication) * main().combineMultiplication;
        engine::GameObject* piece = world().instantiate(source, nullptr, {x, float(floor - base), z});
        piece->transform().setLocalEulerDegrees({0.0f, turnDegrees, 0.0f});
        piece->setParent(&group, true);
        return piece;
    }

    // Runs `action` inside a frame, in a start or in an update.
    void duringAFrame(std::function<void()> action, bool inUpdate = false) {
        auto* runner = world().createObject("action")->addComponent<SceneAction>();
        runner->action = std::move(action);
        runner->inUpdate = inUpdate;
        frame();
    }

    // The world items of the last frame drawn with this mesh.
    std::vector<engine::DrawItem> itemsOf(const engine::Mesh* mesh) const {
        std::vector<engine::DrawItem> out;
        for (const engine::DrawItem& item : engine.renderList().items)
            if (item.mesh == mesh) out.push_back(item);
        return out;
    }

    engine::Engine engine;
};

}  // namespace game::testing
