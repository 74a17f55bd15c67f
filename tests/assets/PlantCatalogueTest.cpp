// The 48 plants: every catalogue name is a distinct template with its own
// mesh, and each tree fits the free height of the catalogue list it is drawn
// from (so it does not poke into the floor above the point it grows on).
#include "AssetsFixture.h"

#include "assets/PlantCatalogue.h"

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

}  // namespace
}  // namespace game
