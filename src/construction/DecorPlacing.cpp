// Decoration placing: the plant catalogue resolved to templates, and one
// plant placed at a cell. The choices themselves are made at decoding.
#include "assets/PieceTemplates.h"
#include "construction/BareCopies.h"
#include "construction/DrawTower.h"
#include "construction/FloorPlan.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "play/Main.h"

namespace game {
namespace {

// Plants take no taps: their colliders are off and they sit on the layer
// that ray casts ignore.
void preparePlant(engine::GameObject& plant) {
    for (engine::BoxCollider* box : plant.getComponentsInChildren<engine::BoxCollider>(true)) box->setEnabled(false);
    plant.setLayer(engine::layers::kIgnoreRaycast);
}

}  // namespace

void DrawTower::setLists() {
    if (engine() != nullptr) {
        setLists(engine()->assets());
    } else {
        catalogue_ = game::setLists();
    }
}

void DrawTower::setLists(engine::AssetRegistry& assets) {
    catalogue_ = game::setLists();
    // Entries keep their places even when a template is missing, so a saved
    // index still means the plant it meant.
    auto resolve = [&](const std::vector<objectTOdraw>& names) {
        std::vector<PlantTemplate> list;
        for (const objectTOdraw& entry : names) {
            auto found = assets.getTemplate(prefabPath(entry.draw));
            if (found) {
                preparePlant(*found.asset);
            } else {
                reportMissing(entry.draw);
            }
            list.push_back(PlantTemplate{found.asset, entry.scale});
        }
        return list;
    };
    listOfdraw = resolve(catalogue_.listOfdraw);
    listOfdrawC_5 = resolve(catalogue_.listOfdrawC_5);
    listOfdrawC_4 = resolve(catalogue_.listOfdrawC_4);
    listOfdrawC_3 = resolve(catalogue_.listOfdrawC_3);
    listOfdrawC_2 = resolve(catalogue_.listOfdrawC_2);
}

const std::vector<PlantTemplate>& DrawTower::plantList(int list) const {
    switch (list) {
        case 2: return listOfdrawC_2;
        case 3: return listOfdrawC_3;
        case 4: return listOfdrawC_4;
        case 5: return listOfdrawC_5;
        default: return listOfdraw;
    }
}

engine::GameObject* DrawTower::instanitateDecor(int matrix, int nr, const Coordinates& c) {
    if (!tower_ || world() == nullptr) return nullptr;
    const PlantListSizes sizes{listOfdraw.size(), listOfdrawC_2.size(), listOfdrawC_3.size(), listOfdrawC_4.size(),
                               listOfdrawC_5.size()};
    const std::optional<PlantSlot> slot = plantSlot(matrix, nr, sizes);
    if (!slot) return nullptr;
    const TemplatePtr& source = plantList(slot->list)[slot->index].draw;
    if (!source) return nullptr;
    const engine::Vec3 at = toVec3(tower_->toGameVector(c)) + engine::Vec3(0.0f, flowerOffsetf, 0.0f);
    engine::GameObject* plant = world()->instantiate(*source, flowersParent, at);
    if (placing_ != nullptr) placing_->push_back(handleOf(plant));
    stripToMesh(*plant);
    plant->addComponent<YXZ>()->setCell(c.Y, c.X, c.Z, at);
    plant->setLayer(engine::layers::kIgnoreRaycast);
    return plant;
}

}  // namespace game
