// Grows the low-poly mesh of one plant from its recipe. Must not register
// anything: PieceTemplates turns the meshes into templates.
#pragma once

#include "assets/PlantCatalogue.h"
#include "engine/Mesh.h"

#include <memory>

namespace game {

std::shared_ptr<engine::Mesh> plantMesh(const PlantRecipe& recipe);

}  // namespace game
