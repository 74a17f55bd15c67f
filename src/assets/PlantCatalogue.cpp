// The plant recipes. Tree heights follow the catalogue list each tree is
// drawn from (the free height above a point: 2, 3, 4 or more cells), so a
// grown tree never pokes into the floor above it.
#include "assets/PlantCatalogue.h"

#include "assets/Palette.h"

namespace game {

namespace {

using namespace palette;
using S = PlantShape;

// Foliage colours for the recipes below, which mix them with the shared palette.
const Vec4 kTeal = rgb(104, 190, 168);
const Vec4 kBlue = rgb(120, 170, 224);
const Vec4 kMint = rgb(150, 212, 150);
const Vec4 kLavender = rgb(150, 156, 224);
const Vec4 kLeaf = rgb(128, 196, 120);
const Vec4 kOlive = rgb(160, 190, 110);

// The values go by position: name, shape, height, leaves, accent, seed. The trees stand in four
// runs by height: 3.7 to 4.6, 3.0 to 3.4, 2.2 to 2.5 and 1.3 to 1.7, so a new height should stay
// within its run. Heights count from the plant's base; the mesh starts 0.2 up and the plant is
// placed 0.2 down, so a 4.6 tree reaches 4.6 above the floor. The seeds 1 to 48 are all different;
// changing one redraws the random details of that plant.
std::vector<PlantRecipe> makeRecipes() {
    return {
        {"Bush_01a", S::RoundBush, 0.32f, kLeaf, kCoral, 1},
        {"Bush_01b", S::RoundBush, 0.38f, kTeal, kPeach, 2},
        {"Bush_02a", S::FlowerBush, 0.34f, kMint, kCoral, 3},
        {"Bush_02b", S::FlowerBush, 0.36f, kLeaf, kViolet, 4},
        {"Bush_03a", S::FlatBush, 0.22f, kOlive, kCoral, 5},
        {"Bush_03b", S::FlatBush, 0.26f, kTeal, kGold, 6},
        {"Bush_03c", S::FlatBush, 0.3f, kMint, kViolet, 7},
        {"Bush_04", S::GrassTuft, 0.4f, kOlive, kGold, 8},
        {"Bush_05", S::FlowerBush, 0.42f, kBlue, kWhite, 9},
        {"Bush_06a", S::FernBush, 0.36f, kLeaf, kLeaf, 10},
        {"Bush_06b", S::FernBush, 0.44f, kTeal, kTeal, 11},
        {"Mushroom_01a", S::SpottedMushroom, 0.42f, kCoral, kWhite, 12},
        {"Mushroom_02a", S::FlatMushroom, 0.38f, rgb(196, 150, 110), kSand, 13},
        {"Mushroom_03a", S::MushroomCluster, 0.36f, kPeach, kWhite, 14},
        {"Mushroom_01b", S::SpottedMushroom, 0.46f, kViolet, kWhite, 15},
        {"Mushroom_02b", S::FlatMushroom, 0.24f, kGold, kSand, 16},
        {"Mushroom_03b", S::MushroomCluster, 0.24f, kSky, kWhite, 17},
        {"Blue_Tree_05c", S::CloudTree, 4.2f, kMint, kWhite, 18},
        {"Blue_Tree_06a", S::UmbrellaTree, 3.8f, kTeal, kGold, 19},
        {"Blue_Tree_06b", S::UmbrellaTree, 4.3f, kBlue, kGold, 20},
        {"Blue_Tree_06c", S::UmbrellaTree, 4.6f, kMint, kGold, 21},
        {"Blue_Tree_07a", S::ForkedTree, 3.7f, kTeal, kWhite, 22},
        {"Blue_Tree_07b", S::ForkedTree, 4.1f, kBlue, kWhite, 23},
        {"Blue_Tree_07c", S::ForkedTree, 4.5f, kLavender, kWhite, 24},
        {"Blue_Tree_09a", S::TwinTree, 3.9f, kTeal, kWhite, 25},
        {"Blue_Tree_09c", S::TwinTree, 4.5f, kMint, kWhite, 26},
        {"Blue_Tree_10a", S::LollipopTree, 3.8f, kBlue, kCoral, 27},
        {"Blue_Tree_10c", S::LollipopTree, 4.4f, kLavender, kCoral, 28},
        {"Blue_Tree_01b", S::RoundTree, 3.0f, kBlue, kWhite, 29},
        {"Blue_Tree_01c", S::RoundTree, 3.3f, kMint, kWhite, 30},
        {"Blue_Tree_05a", S::CloudTree, 3.2f, kTeal, kWhite, 31},
        {"Blue_Tree_09b", S::TwinTree, 3.1f, kBlue, kWhite, 32},
        {"Blue_Tree_10b", S::LollipopTree, 3.4f, kMint, kCoral, 33},
        {"Blue_Tree_01a", S::RoundTree, 2.3f, kTeal, kWhite, 34},
        {"Blue_Tree_05b", S::CloudTree, 2.5f, kBlue, kWhite, 35},
        {"Blue_Tree_08c", S::TieredTree, 2.2f, kMint, kWhite, 36},
        {"Blue_Tree_08d", S::TieredTree, 2.5f, kLavender, kWhite, 37},
        {"Blue_Tree_03c", S::FirTree, 1.4f, kTeal, kWhite, 38},
        {"Blue_Tree_08b", S::TieredTree, 1.5f, kBlue, kWhite, 39},
        {"Blue_Tree_02a", S::PineTree, 1.5f, kTeal, kWhite, 40},
        {"Blue_Tree_02c", S::PineTree, 1.6f, kLavender, kWhite, 41},
        {"Blue_Tree_03a", S::FirTree, 1.6f, kBlue, kWhite, 42},
        {"Blue_Tree_03b", S::FirTree, 1.7f, kMint, kWhite, 43},
        {"Blue_Tree_08a", S::TieredTree, 1.3f, kTeal, kWhite, 44},
        {"Blue_Tree_02b", S::PineTree, 1.7f, kBlue, kWhite, 45},
        {"Blue_Tree_04a", S::ColumnTree, 1.5f, kTeal, kWhite, 46},
        {"Blue_Tree_04b", S::ColumnTree, 1.6f, kMint, kWhite, 47},
        {"Blue_Tree_04c", S::ColumnTree, 1.7f, kLavender, kWhite, 48},
    };
}

}  // namespace

// The list is built on the first call and then kept, so the reference, and references to its
// recipes, stay valid until the program ends.
const std::vector<PlantRecipe>& plantRecipes() {
    static const std::vector<PlantRecipe> recipes = makeRecipes();
    return recipes;
}

// Decides by shape, not by name or height.
bool isFlower(const PlantRecipe& recipe) {
    switch (recipe.shape) {
        case S::RoundBush:
        case S::FlowerBush:
        case S::FlatBush:
        case S::GrassTuft:
        case S::FernBush:
        case S::SpottedMushroom:
        case S::FlatMushroom:
        case S::MushroomCluster: return true;
        // A shape not listed above counts as a tree, so a new kind of bush or mushroom must be
        // added to the cases, or it gets no mesh for the sevenfold size.
        default: return false;
    }
}

// Flowers get {2, 7} because one can stand in for the end's tree as well as be its flower; trees
// get {2}. registerPlantTemplates() registers a larger mesh for just the sizes returned here, so a
// plant grown to another size has no mesh of its own.
std::vector<float> grownSizes(const PlantRecipe& recipe) {
    if (isFlower(recipe)) return {kEndTreeGrowth, kEndFlowerGrowth};
    return {kEndTreeGrowth};
}

// Names come in catalogue order, so index i here is the plant at index i of plantRecipes().
std::vector<std::string> plantNames() {
    std::vector<std::string> names;
    for (const PlantRecipe& r : plantRecipes()) names.push_back(r.name);
    return names;
}

}  // namespace game
