// Merging floor groups in a headless scene: a merged piece is drawn at its
// true height for any group, sub-meshes fold into one, the merge waits for
// pieces and happens in the first frame after the group is filled, before it
// is drawn, with one draw item per group; the template variants move their
// group to the origin and bring their own material.
#include "SceneFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace game::testing {
namespace {

using engine::Vec3;

// Each call builds a new material, so two calls with the same name give two different pointers. A
// test that compares a draw item's material by pointer keeps the result in a local and hands that
// one to the group.
auto material(const char* name) { return std::make_shared<engine::Material>(name); }

// Dereferences the lookup at once, so the object must already have a MeshFilter. Groups get theirs
// together with the merging component.
engine::MeshFilter& holderOf(engine::GameObject& object) { return *object.getComponent<engine::MeshFilter>(); }

// Compares each axis on its own with a tolerance of 0.0001, because turned and shifted corners
// pick up rounding errors that an exact comparison would reject.
bool near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// One brick in one group: floor is the tower floor, floorsPerGroup decides which group it falls
// into, x and z place it on that floor and turn rotates it. The turned cases show that rotation
// survives the merge.
struct BrickCase {
    std::int32_t floor;
    std::int32_t floorsPerGroup;
    float x, z;
    float turn;
};

TEST(CombineMeshs, AGroupOfOneBrickIsDrawnAsExactlyThatBrickAtItsTrueHeight) {
    const BrickCase cases[] = {{3, 10, 0, 0, 0}, {23, 10, 1, -2, 0}, {29, 10, -3, 3, 90}, {57, 10, 2, 1, 30},
                               {23, 5, -1, 0, 180}, {0, 1, 3, 3, 0}};
    const auto brickMesh = boxMesh();
    for (const BrickCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "floor " << c.floor << ", " << c.floorsPerGroup << " floors per group");
        PlayScene scene;
        // The group heights expected below are multiples of this number, so it is set before the
        // frame in which the group is created.
        scene.main().combineMultiplication = c.floorsPerGroup;
        const auto wall = material("MobileWall");
        const auto cube = pieceTemplate("Cube", brickMesh, {material("Piece")});
        // Whole-number division picks the group: floor 23 with 10 per group gives 2, so the base
        // height is 20 and the brick sits 3 above it. With 5 per group the same floor gives group
        // 4, again with base 20.
        const std::int32_t g = c.floor / c.floorsPerGroup;
        engine::GameObject* group = nullptr;
        engine::GameObject* brick = nullptr;
        scene.duringAFrame([&] {
            group = scene.floorGroup("combinePack_Brick_", g, wall);
            brick = scene.groupPiece(*group, *cube, c.x, c.floor, c.z, c.turn);
        });
        // Where the brick's corners stand in the world as placed, lifted by the
        // group's base height: the true cell.
        std::vector<Vec3> expected;
        // This has to run before the next frame, since the merge removes the brick and its
        // transform with it. For floor 23 in groups of 10, corner 0 stands at height 3 here, and
        // the added 20 makes it 23.
        for (const Vec3& v : brickMesh->vertices())
            expected.push_back(Vec3(brick->transform().localToWorld() * engine::Vec4(v, 1.0f)) +
                               Vec3(0.0f, float(g * c.floorsPerGroup), 0.0f));
        // The merge happens in this frame. From here on the brick pointer must not be used.
        scene.frame();

        EXPECT_TRUE(group->getComponent<combineMeshs>()->combined);
        EXPECT_EQ(group->childCount(), 0u);
        EXPECT_TRUE(near(group->transform().position(), Vec3(0.0f, float(g * c.floorsPerGroup), 0.0f)));
        const engine::Mesh* merged = holderOf(*group).sharedMesh().get();
        ASSERT_NE(merged, nullptr);
        ASSERT_EQ(merged->subMeshCount(), 1u);
        // With a single piece there are no earlier vertices to offset by, so the index list must
        // come through unchanged, which also keeps the winding of the triangles.
        EXPECT_EQ(merged->indices(0), brickMesh->indices(0));
        const auto items = scene.itemsOf(merged);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].material, wall.get());
        // Stops the test here on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(merged->vertices().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Uses the matrix stored in the draw item, not the group's transform, so the check
            // covers the position that really reaches the render list.
            const Vec3 drawn(items[0].world * engine::Vec4(merged->vertices()[i], 1.0f));
            EXPECT_TRUE(near(drawn, expected[i])) << "corner " << i;
            if (i == 0) {
                EXPECT_NEAR(drawn.y, float(c.floor), 1e-4f);  // the brick's foot on its floor
            }
        }
    }
}

TEST(CombineMeshs, EachSubMeshOfAPieceIsAnEntryMergedIntoTheGroupsSingleSubMesh) {
    PlayScene scene;
    const auto road = material("MobileBlock");
    // The box is split into two sub-meshes that share one vertex list, and each sub-mesh is drawn
    // with its own material.
    const auto twoPart = pieceTemplate("Stairs", boxMesh(2), {material("Piece"), material("Glow")});
    engine::GameObject* group = nullptr;
    scene.duringAFrame([&] {
        group = scene.floorGroup("combinePack_Road_", 1, road);
        scene.groupPiece(*group, *twoPart, 0, 12, 0);
        scene.groupPiece(*group, *twoPart, 1, 14, 0, 90);
    });
    EXPECT_EQ(scene.engine.renderList().items.size(), 4u);  // two pieces, two materials each
    scene.frame();

    const engine::Mesh& merged = *holderOf(*group).sharedMesh();
    EXPECT_EQ(merged.subMeshCount(), 1u);
    // Two pieces with two sub-meshes each give four entries. Each entry holds only its own share
    // of the triangles, so these add up to two boxes, while the vertex lists are repeated and add
    // up to four.
    EXPECT_EQ(merged.triangleCount(0), 2 * boxMesh()->triangleCount());
    // Each sub-mesh entry brings the whole vertex list of its mesh.
    EXPECT_EQ(merged.vertices().size(), 4 * boxMesh()->vertices().size());
    ASSERT_EQ(scene.engine.renderList().items.size(), 1u);
    EXPECT_EQ(scene.engine.renderList().items[0].material, road.get());
}

TEST(CombineMeshs, AGroupFilledInOneFrameIsMergedInTheNextBeforeItIsDrawn) {
    // The group may be filled from a start or from an update. Both must leave the merge to the
    // following frame, so the same expectations run for each.
    for (const bool inUpdate : {false, true}) {
        SCOPED_TRACE(inUpdate ? "filled in an update" : "filled in a start");
        PlayScene scene;
        const auto cube = pieceTemplate("Cube", boxMesh(), {material("Piece")});
        engine::GameObject* group = nullptr;
        scene.duringAFrame(
            [&] {
                group = scene.floorGroup("combinePack_Brick_", 0, material("MobileWall"));
                for (int x = 0; x < 3; ++x) scene.groupPiece(*group, *cube, float(x), 4, 0);
            },
            inUpdate);
        // The frame that filled it draws the pieces themselves.
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->getComponent<combineMeshs>()->combined);
        // The placed pieces share the template's mesh, so looking up the items of that one mesh
        // finds all three of them.
        EXPECT_EQ(scene.itemsOf(cube->getComponent<engine::MeshFilter>()->sharedMesh().get()).size(), 3u);

        scene.frame();
        EXPECT_TRUE(group->getComponent<combineMeshs>()->combined);
        // The three pieces must be gone from the world as well as from the render list, otherwise
        // the count would be 7.
        EXPECT_EQ(scene.engine.world().objectCount(), 4u);  // Main, the culler, the action's object, the group
        ASSERT_EQ(scene.engine.renderList().items.size(), 1u);
        EXPECT_EQ(scene.engine.renderList().items[0].mesh, holderOf(*group).sharedMesh().get());
        EXPECT_EQ(scene.engine.frameStats().drawItems, 1u);
    }
}

TEST(CombineMeshs, AMergedFloorHoldsOneDrawItemPerGroupAndMaterial) {
    PlayScene scene;
    const auto wall = material("MobileWall"), block = material("MobileBlock"), water = material("MobileWater");
    const auto cube = pieceTemplate("Cube", boxMesh(), {material("Piece")});
    const auto tile = pieceTemplate("flatGround", boxMesh(), {material("Piece")});
    const auto stairs = pieceTemplate("Stairs", boxMesh(2), {material("Piece"), material("Glow")});
    engine::GameObject *bricks = nullptr, *roads = nullptr, *pools = nullptr;
    // All three groups are created in the same frame, but only two receive pieces, so one run
    // covers both merging and waiting.
    scene.duringAFrame([&] {
        bricks = scene.floorGroup("combinePack_Brick_", 2, wall);
        roads = scene.floorGroup("combinePack_Road_", 2, block);
        pools = scene.floorGroup("combinePack_Water_", 2, water);
        // Five bricks on floors 20 to 24, each on a different x, so one group spans several floors
        // and cells and still has to end up as one item.
        for (int i = 0; i < 5; ++i) scene.groupPiece(*bricks, *cube, float(i - 2), 20 + i, 1);
        scene.groupPiece(*roads, *tile, 0, 21, 0);
        scene.groupPiece(*roads, *tile, 1, 21, 0);
        // The stairs add two entries to the road group, giving four with the two tiles, yet their
        // triangles together make just one more box.
        scene.groupPiece(*roads, *stairs, 2, 22, 0, 270);
    });
    // The first of these frames merges. The second shows that the result stays as it is and that
    // the empty group goes on waiting.
    scene.frames(2);

    const auto& items = scene.engine.renderList().items;
    // Two items and not three: the water group has a drawer but no mesh, so it adds nothing to the
    // list.
    ASSERT_EQ(items.size(), 2u);
    // The order of the groups in the render list is not part of the rule, so both materials are
    // searched for.
    std::vector<const engine::Material*> drawn{items[0].material, items[1].material};
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), wall.get()), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), block.get()), drawn.end());
    EXPECT_EQ(holderOf(*bricks).sharedMesh()->triangleCount(), 5 * boxMesh()->triangleCount());
    EXPECT_EQ(holderOf(*roads).sharedMesh()->triangleCount(), 3 * boxMesh()->triangleCount());
    // The water group received nothing and waits.
    EXPECT_FALSE(pools->getComponent<combineMeshs>()->combined);
    EXPECT_EQ(holderOf(*pools).sharedMesh(), nullptr);
}

TEST(CombineMeshs, AGroupIsMergedOnceAndLaterPiecesStaySeparate) {
    PlayScene scene;
    const auto cube = pieceTemplate("Cube", boxMesh(), {material("Piece")});
    engine::GameObject* group = nullptr;
    scene.duringAFrame([&] {
        group = scene.floorGroup("combinePack_Brick_", 0, material("MobileWall"));
        scene.groupPiece(*group, *cube, 0, 1, 0);
    });
    scene.frame();
    // Holds a shared reference, so the mesh stays alive and a later equal pointer really means the
    // same mesh.
    const auto merged = holderOf(*group).sharedMesh();
    // The pointer alone would miss a mesh refilled in place, so the version is compared as well.
    const std::uint64_t version = merged->version();

    // Added after the merge is done. A second merge would swallow this piece and leave the group
    // with no children, so the child count of 1 below shows that none took place.
    engine::GameObject* late = scene.groupPiece(*group, *cube, 1, 1, 0);
    scene.frames(3);
    EXPECT_EQ(holderOf(*group).sharedMesh(), merged);
    EXPECT_EQ(merged->version(), version);
    EXPECT_EQ(group->childCount(), 1u);
    EXPECT_EQ(scene.engine.world().find(late->id()), late);
}

TEST(CombineMeshs, ReleasesUnusedAssetsRightAfterTheMerge) {
    PlayScene scene;
    scene.engine.assets().addMaterialMaker("Materials/Spare", [] { return material("Spare"); });
    (void)scene.engine.assets().getMaterial("Materials/Spare");  // loaded, then held by nothing
    // Counted while the spare material is still loaded, so releasing it must lower the number by
    // exactly one.
    const std::size_t loaded = scene.engine.assets().loadedCount();
    const auto cube = pieceTemplate("Cube", boxMesh(), {material("Piece")});
    engine::GameObject* group = nullptr;
    scene.duringAFrame([&] {
        group = scene.floorGroup("combinePack_Brick_", 0, material("MobileWall"));
        scene.groupPiece(*group, *cube, 0, 1, 0);
    });
    // The frame that fills the group must not release anything yet. This ties the drop that
    // follows to the merge and not to the mere passing of a frame.
    EXPECT_EQ(scene.engine.assets().loadedCount(), loaded);
    scene.frame();
    EXPECT_EQ(scene.engine.assets().loadedCount(), loaded - 1);
}

TEST(CombineMeshs, AGroupWithoutPiecesIsNeverMergedButTheFlowerVariantMergesItEmpty) {
    PlayScene scene;
    // The flower variant's drawer is expected to end up with this material, so it is registered
    // under its path before the component is added.
    scene.engine.assets().addMaterial("Materials/Blue_Tree", material("Blue_Tree"));
    engine::GameObject* plain = scene.world().createObject("combinePack_Water_0");
    plain->addComponent<combineMeshs>();
    engine::GameObject* single = scene.world().createObject("single");
    single->addComponent<combineMeshsSingle>();
    engine::GameObject* flowers = scene.world().createObject("flowers");
    // Starts away from the origin, so the later check for position zero shows that the variant
    // moved its group even with nothing to merge.
    flowers->transform().setPosition({4, 5, 6});
    flowers->addComponent<combineMeshsFlowers>();
    // Each brings its own holder and drawer.
    for (engine::GameObject* o : {plain, single, flowers}) {
        EXPECT_NE(o->getComponent<engine::MeshFilter>(), nullptr);
        EXPECT_NE(o->getComponent<engine::MeshRenderer>(), nullptr);
    }
    // Several frames, so that a group which is merely slow to merge is not mistaken for one that
    // waits.
    scene.frames(4);

    EXPECT_FALSE(plain->getComponent<combineMeshs>()->combined);
    EXPECT_EQ(holderOf(*plain).sharedMesh(), nullptr);
    EXPECT_FALSE(single->getComponent<combineMeshsSingle>()->combined);
    EXPECT_EQ(holderOf(*single).sharedMesh(), nullptr);
    EXPECT_TRUE(flowers->getComponent<combineMeshsFlowers>()->combined);
    // A merge of nothing leaves an empty mesh in the holder, unlike the waiting groups, whose
    // holder still has no mesh at all.
    ASSERT_NE(holderOf(*flowers).sharedMesh(), nullptr);
    EXPECT_TRUE(holderOf(*flowers).sharedMesh()->vertices().empty());
    EXPECT_TRUE(near(flowers->transform().position(), Vec3(0.0f)));
    EXPECT_EQ(flowers->getComponent<engine::MeshRenderer>()->material()->name(), "Blue_Tree");
}

TEST(CombineMeshs, TheTemplateVariantsKeepThePiecesWhereTheyStoodAndBringTheirMaterial) {
    // The two variants are different component types, so adding one and reading its combined flag
    // go through functions, and one loop can test both.
    struct Variant {
        const char* name;
        std::function<void(engine::GameObject&)> add;
        std::function<bool(engine::GameObject&)> combined;
        const char* material;
    };
    const Variant variants[] = {
        {"single", [](engine::GameObject& o) { o.addComponent<combineMeshsSingle>(); },
         [](engine::GameObject& o) { return o.getComponent<combineMeshsSingle>()->combined; }, "MobileBlock"},
        {"flowers", [](engine::GameObject& o) { o.addComponent<combineMeshsFlowers>(); },
         [](engine::GameObject& o) { return o.getComponent<combineMeshsFlowers>()->combined; }, "Blue_Tree"},
    };
    const auto mesh = boxMesh();
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        PlayScene scene;
        scene.engine.assets().addMaterial("Materials/MobileBlock", material("MobileBlock"));
        scene.engine.assets().addMaterial("Materials/Blue_Tree", material("Blue_Tree"));
        const auto plant = pieceTemplate("Bush_01a", mesh, {material("Piece")});
        // A template's group with its pieces as children, placed away from the origin.
        auto groupTemplate = std::make_shared<engine::GameObject>("plants");
        v.add(*groupTemplate);  // its holder and drawer come with the copy
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* child = groupTemplate->createChild("plant");
            child->addComponent<engine::MeshFilter>(mesh);
            child->addComponent<engine::MeshRenderer>(material("Piece"));
            child->transform().setLocalPosition({float(i), 0.5f, -1.0f});
        }
        // The copy stands at (3, 7, 2) and the children at (i, 0.5, -1) within it, so the plants
        // stand at (3, 7.5, 1) and (4, 7.5, 1) in the world.
        engine::GameObject* group = scene.world().instantiate(*groupTemplate, nullptr, {3, 7, 2});
        // Collected child by child and corner by corner before the merge removes the children. The
        // comparison below goes by index, so the merge has to append the pieces in child order.
        std::vector<Vec3> expected;
        for (const auto& child : group->children())
            for (const Vec3& p : mesh->vertices())
                expected.push_back(Vec3(child->transform().localToWorld() * engine::Vec4(p, 1.0f)));
        scene.frame();

        EXPECT_TRUE(v.combined(*group));
        EXPECT_TRUE(near(group->transform().position(), Vec3(0.0f)));
        EXPECT_EQ(group->childCount(), 0u);
        const engine::Mesh& merged = *holderOf(*group).sharedMesh();
        ASSERT_EQ(merged.vertices().size(), expected.size());
        // The group now stands at the origin, so the merged vertices themselves must carry the
        // world positions the plants had before.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(near(Vec3(group->transform().localToWorld() * engine::Vec4(merged.vertices()[i], 1.0f)),
                             expected[i]))
                << "corner " << i;
        EXPECT_EQ(group->getComponent<engine::MeshRenderer>()->material()->name(), v.material);
    }
}

}  // namespace
}  // namespace game::testing
