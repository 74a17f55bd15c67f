// Registers everything in dependency order: templates look their materials
// up by name, so materials come first.
#include "assets/GameAssets.h"

#include "assets/ButtonImages.h"
#include "assets/GameMaterials.h"
#include "assets/PieceTemplates.h"

namespace game {

void registerGameAssets(engine::AssetRegistry& assets) {
    registerMaterials(assets);
    registerPieceTemplates(assets);
    registerPlantTemplates(assets);
    registerButtonImages(assets);
}

}  // namespace game
