// The 48 plant templates of the decoration catalogue: their names as the
// catalogue writes them, the recipe each low-poly plant is grown from and
// the sizes plants are grown to. Must not decide which plant goes where or
// when it grows: the decoration rules do that.
#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace game {

enum class PlantShape {
    RoundBush, FlowerBush, FlatBush, GrassTuft, FernBush,
    SpottedMushroom, FlatMushroom, MushroomCluster,
    RoundTree, PineTree, FirTree, ColumnTree, CloudTree, UmbrellaTree, ForkedTree, TieredTree, TwinTree,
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

// The sizes the game grows plants to beyond their own, once the end is
// reached: the end cell's flower sevenfold and its tree twofold (where the
// free height above the end is a single floor, its tree is a flower too).
// Each plant has a mesh made for each size it can reach (PieceTemplates).
inline constexpr float kEndFlowerGrowth = 7.0f;
inline constexpr float kEndTreeGrowth = 2.0f;
// Bushes and mushrooms are the flowers; the rest are trees.
bool isFlower(const PlantRecipe& recipe);
std::vector<float> grownSizes(const PlantRecipe& recipe);

}  // namespace game
