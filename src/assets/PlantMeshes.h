// Grows the low-poly mesh of one plant from its recipe. Must not register
// anything: PieceTemplates turns the meshes into templates.
#pragma once

#include "assets/PlantCatalogue.h"
#include "engine/Mesh.h"

#include <memory>

namespace game {

// The mesh of the plant as shown at `shownScale` times its size: the same
// outline at every size, with finer facets the larger it is shown.
std::shared_ptr<engine::Mesh> plantMesh(const PlantRecipe& recipe, float shownScale = 1.0f);

}  // namespace game
