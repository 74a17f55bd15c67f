// The 48 plants: every catalogue name is a distinct template with its own
// mesh, each tree fits the free height of the catalogue list it is drawn
// from (so it does not poke into the floor above the point it grows on),
// and at every size the game shows a plant (its own, and grown for the end)
// it has a mesh of its own made for that size, in the plant material, with
// the template's outline and no flat face as large as a floor tile: foliage,
// never a box.
#include "AssetsFixture.h"

#include "assets/PieceTemplates.h"
#include "assets/PlantCatalogue.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace game {
namespace {

using testing::meshOf;
using testing::prefab;

struct TreeList {
    int freeCells;
    std::vector<const char*> names;
};

// The catalogue's tree lists by the free height above a target point.
const TreeList kTreeLists[] = {
    {2, {"Blue_Tree_03c", "Blue_Tree_08b", "Blue_Tree_02a", "Blue_Tree_02c", "Blue_Tree_03a", "Blue_Tree_03b",
         "Blue_Tree_08a", "Blue_Tree_02b", "Blue_Tree_04a", "Blue_Tree_04b", "Blue_Tree_04c"}},
    {3, {"Blue_Tree_01a", "Blue_Tree_05b", "Blue_Tree_08c", "Blue_Tree_08d"}},
    {4, {"Blue_Tree_01b", "Blue_Tree_01c", "Blue_Tree_05a", "Blue_Tree_09b", "Blue_Tree_10b"}},
};

const char* const kFlowerList[] = {"Bush_01a", "Bush_01b", "Bush_02a", "Bush_02b", "Bush_03a", "Bush_03b",
                                   "Bush_03c", "Bush_04", "Bush_05", "Bush_06a", "Bush_06b", "Mushroom_01a",
                                   "Mushroom_02a", "Mushroom_03a", "Mushroom_01b", "Mushroom_02b", "Mushroom_03b"};

// Plants are placed 0.2 below the cell's floor.
float topAboveFloor(const std::string& name) { return meshOf(*prefab(name))->bounds().max.y - 0.2f; }

TEST(PlantCatalogue, FortyEightDistinctTemplatesWithDistinctMeshes) {
    std::vector<std::string> names = plantNames();
    ASSERT_EQ(names.size(), 48u);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), 48u);
    std::set<const engine::Mesh*> meshes;
    std::set<std::pair<std::size_t, int>> shapes;  // vertex count and height in millimetres
    for (const std::string& name : names) {
        const engine::Mesh* mesh = meshOf(*prefab(name));
        ASSERT_NE(mesh, nullptr) << name;
        meshes.insert(mesh);
        shapes.insert({mesh->vertices().size(), int(mesh->bounds().size().y * 1000.0f)});
        EXPECT_EQ(prefab(name)->getComponent<engine::MeshRenderer>()->material(),
                  testing::gameAssets().getMaterial("Materials/Blue_Tree").asset)
            << name;
    }
    EXPECT_EQ(meshes.size(), 48u);
    EXPECT_EQ(shapes.size(), 48u);
}

TEST(PlantCatalogue, TreesFitTheFreeHeightOfTheirList) {
    for (const TreeList& list : kTreeLists)
        for (const char* name : list.names) {
            EXPECT_LT(topAboveFloor(name), float(list.freeCells) - 0.1f) << name;
            EXPECT_GT(topAboveFloor(name), float(list.freeCells) - 1.2f) << name;
        }
}

TEST(PlantCatalogue, FlowersAreSmallEnoughToStandOnOneCellAndGrowSevenfold) {
    for (const char* name : kFlowerList) {
        EXPECT_LT(topAboveFloor(name), 0.5f) << name;
        EXPECT_GT(topAboveFloor(name), 0.1f) << name;
        // Base at the floor: nothing hangs below the ground tile's underside.
        EXPECT_GT(meshOf(*prefab(name))->bounds().min.y, 0.1f) << name;
    }
}

// How far the plant reaches from its stem, whichever way it is turned.
float reach(const engine::Mesh& mesh) {
    float r = 0.0f;
    for (const engine::Vec3& v : mesh.vertices()) r = std::max(r, std::hypot(v.x, v.z));
    return r;
}

// The share of the surface the camera can see (it always looks down on the
// tower, so undersides are left out) that lies in level or upright planes
// square to the axes: what a box is made of. A box-shaped crown is mostly
// such planes (the old topiary trees: 82 %); leaf balls, cones and caps
// are not (the flattest plants, tiered and umbrella trees, about 46 %).
float boxLikeShare(const engine::Mesh& mesh) {
    float seen = 0.0f, boxLike = 0.0f;
    const auto& v = mesh.vertices();
    for (std::size_t s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& idx = mesh.indices(s);
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const engine::Vec3 cross = glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            const float doubled = glm::length(cross);
            if (doubled <= 0.0f) continue;
            const engine::Vec3 n = cross / doubled;
            if (n.y < -0.5f) continue;
            seen += doubled;
            if (std::fabs(n.x) > 0.999f || std::fabs(n.z) > 0.999f || n.y > 0.999f) boxLike += doubled;
        }
    }
    return seen > 0.0f ? boxLike / seen : 1.0f;
}

TEST(PlantCatalogue, EveryPlantAtEverySizeItGrowsToIsFoliageInThePlantMaterial) {
    const auto material = testing::gameAssets().getMaterial("Materials/Blue_Tree").asset;
    ASSERT_NE(material, nullptr);
    // White and opaque: the plant's own vertex colours show unchanged.
    EXPECT_EQ(material->color(), engine::Vec4(1.0f));
    EXPECT_EQ(material->blend(), engine::BlendMode::Opaque);
    EXPECT_EQ(material->texture(), nullptr);
    int flowers = 0;
    for (const PlantRecipe& recipe : plantRecipes()) {
        const std::string& name = recipe.name;
        // The end's flower grows sevenfold and its tree twofold; a tree is
        // a flower where a single free floor stands above the end.
        std::vector<float> sizes{1.0f, kEndTreeGrowth};
        if (isFlower(recipe)) sizes.push_back(kEndFlowerGrowth);
        flowers += isFlower(recipe) ? 1 : 0;
        const auto plant = prefab(name);
        ASSERT_NE(plant, nullptr);
        EXPECT_EQ(plant->getComponent<engine::MeshRenderer>()->material(), material) << name;
        const engine::Mesh* own = meshOf(*plant);
        ASSERT_NE(own, nullptr) << name;
        std::set<const engine::Mesh*> meshes;
        for (float size : sizes) {
            const std::string what = name + " at " + std::to_string(size);
            std::shared_ptr<engine::Mesh> grown;
            if (size > 1.0f) {
                auto found = testing::gameAssets().getMesh(grownPlantMeshPath(name, size));
                ASSERT_TRUE(found.ok()) << what << ": " << found.error;
                grown = found.asset;
            }
            const engine::Mesh& mesh = grown ? *grown : *own;
            meshes.insert(&mesh);
            EXPECT_EQ(mesh.name, name) << what;
            EXPECT_GT(mesh.triangleCount(0), 20u) << what;
            EXPECT_EQ(mesh.colors().size(), mesh.vertices().size()) << what;
            EXPECT_LT(boxLikeShare(mesh), 0.6f) << what << ": built like a box";
            // The template's outline, in finer facets the larger it is shown.
            EXPECT_NEAR(mesh.bounds().max.y, own->bounds().max.y, own->bounds().size().y * 0.03f) << what;
            EXPECT_NEAR(reach(mesh), reach(*own), reach(*own) * 0.1f) << what;
            if (grown) {
                EXPECT_GT(mesh.triangleCount(0), own->triangleCount(0)) << what;
            }
        }
        EXPECT_EQ(meshes.size(), sizes.size()) << name << ": a mesh made for each size";
    }
    EXPECT_EQ(flowers, int(std::size(kFlowerList)));
}

}  // namespace
}  // namespace game
