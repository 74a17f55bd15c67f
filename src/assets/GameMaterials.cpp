// Material registration.
#include "assets/GameMaterials.h"

#include "assets/MarkerPatterns.h"
#include "assets/Palette.h"

namespace game {

namespace {

using engine::BlendMode;
using engine::Material;
using namespace palette;

// Builds the shared materials and files them in the registry under a path made from each one's
// name. The helper sets colour, lighting and blending; textures and two-sidedness are added
// afterwards to those that need them. Registration has to run before a lookup by bare name can
// find these materials.
std::shared_ptr<Material> make(const std::string& name, const engine::Vec4& color, bool lit = true,
                               bool transparent = false) {
    auto m = std::make_shared<Material>(name, color);
    m->setLit(lit);
    if (transparent) m->setBlend(BlendMode::Transparent);
    return m;
}

// Each call creates new instances, so calling it again would give materials distinct from those
// already registered and shared.
std::vector<std::shared_ptr<Material>> makeAll() {
    auto red = make(materials::kRed, kMarkerRed);
    red->setTexture(crossPattern());
    auto green = make(materials::kGreen, kMarkerGreen);
    green->setTexture(ringPattern());
    // Unlit, so scene lighting does not change its colour, and two-sided, so it also shows from
    // behind.
    auto glow = make(materials::kGlow, Vec4(1.0f), false, true);
    glow->setTwoSided(true);
    auto laser = make(materials::kLaser, Vec4(1.0f), false, true);
    laser->setTwoSided(true);
    auto foam = make(materials::kFoam, Vec4(1.0f), true, true);
    foam->setTwoSided(true);
    return {
        red,
        green,
        make(materials::kBlack, rgb(58, 60, 70)),
        make(materials::kBlueTree, Vec4(1.0f)),
        make(materials::kMobileBlock, Vec4(1.0f)),
        make(materials::kMobileWall, Vec4(1.0f)),
        make(materials::kMobileWater, Vec4(1.0f), true, true),
        make(materials::kPiece, Vec4(1.0f)),
        make(materials::kWater, Vec4(1.0f), true, true),
        foam,
        glow,
        laser,
    };
}

}  // namespace

std::string materialPath(const std::string& name) { return "Materials/" + name; }

// A hand-kept list of the same twelve names that makeAll builds; a material added there must be
// added here too.
std::vector<std::string> materialNames() {
    return {materials::kRed,        materials::kGreen,       materials::kBlack, materials::kBlueTree,
            materials::kMobileBlock, materials::kMobileWall, materials::kMobileWater, materials::kPiece,
            materials::kWater,      materials::kFoam,        materials::kGlow,  materials::kLaser};
}

void registerMaterials(engine::AssetRegistry& assets) {
    // Ready-made, never released: the game swaps markers between the shared
    // red and green instances by name.
    for (auto& m : makeAll()) assets.addMaterial(materialPath(m->name()), m);
}

std::shared_ptr<engine::Material> material(engine::AssetRegistry& assets, const std::string& name) {
    return assets.getMaterial(materialPath(name)).asset;
}

}  // namespace game
