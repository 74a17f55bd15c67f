// The 48 plant templates of the decoration catalogue: their names as the
// catalogue writes them and the recipe each low-poly plant is grown from.
// Must not decide which plant goes where: the decoration rules do that.
#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace game {

enum class PlantShape {
    RoundBush, FlowerBush, FlatBush, GrassTuft, FernBush,
    SpottedMushroom, FlatMushroom, MushroomCluster,
    RoundTree, PineTree, FirTree, ColumnTree, CloudTree, UmbrellaTree, BoxTree, TieredTree, TwinTree,
    LollipopTree,
};

struct PlantRecipe {
    std::string name;
    PlantShape shape;
    float height;          // world units above the plant's base
    engine::Vec4 leaves;   // main foliage colour
    engine::Vec4 accent;   // flowers, spots, berries
    int seed;              // varies the details of one recipe
};

// Catalogue order: bushes, mushrooms, then trees.
const std::vector<PlantRecipe>& plantRecipes();
std::vector<std::string> plantNames();

// Plants are placed 0.2 below their cell's floor; their meshes start this
// high so the base meets the ground tile.
inline constexpr float kPlantBase = 0.2f;

}  // namespace game
