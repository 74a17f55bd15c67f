// Culling by the floor window in a headless scene: pieces by their cell's
// floor (or their machine's span), moving objects by their current height,
// merged groups with a margin of one group; drawers are only touched when the
// drawn state changes, and hiding a group lets go of unused assets.
#include "SceneFixture.h"

#include "HandTower.h"
#include "construction/YXZ.h"

namespace game::testing {
namespace {

using engine::Vec3;

auto material(const char* name) { return std::make_shared<engine::Material>(name); }

// Reads the drawer's own switch, not the draw list, and needs an object that has a MeshRenderer.
bool drawn(const engine::GameObject& object) { return object.getComponent<engine::MeshRenderer>()->enabled(); }

// The test framework builds a new fixture for each test, so window settings and objects never
// carry over from one test to another.
class FloorCulling : public ::testing::Test {
protected:
    // Both ends belong to the window. The new values show their effect in the next frame, so each
    // change is followed by one before anything is checked.
    void window(std::int32_t minY, std::int32_t maxY) {
        scene.main().newRangeDrawedMinY = minY;
        scene.main().newRangeDrawedMaxY = maxY;
    }

    template <class Culler>
    engine::GameObject* piece(const Vec3& at) {
        engine::GameObject* object = scene.world().instantiate(*box, nullptr, at);
        object->addComponent<Culler>();
        return object;
    }

    PlayScene scene;
    std::shared_ptr<engine::GameObject> box = pieceTemplate("Cube", boxMesh(), {material("Piece")});
};

TEST_F(FloorCulling, TheWindowKeepsItsEndFloorsAndDropsTheFloorsBeyond) {
    window(5, 15);
    std::vector<engine::GameObject*> cells, movers;
    // The floors lie just outside and exactly on each end of the window, where an off-by-one error
    // would show.
    const std::int32_t floors[] = {4, 5, 15, 16};
    for (std::int32_t floor : floors) {
        engine::GameObject* cell = piece<YXZ>({0.0f, float(floor), 0.0f});
        cell->getComponent<YXZ>()->setCell(floor, 0, 0, {0.0f, float(floor), 0.0f});
        cells.push_back(cell);
        movers.push_back(piece<FlowerDesapear>({2.0f, float(floor), 0.0f}));
    }
    scene.frame();
    const bool expected[] = {false, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn(*cells[i]), expected[i]) << "piece on floor " << floors[i];
        EXPECT_EQ(cells[i]->getComponent<YXZ>()->thisRender, expected[i]);
        EXPECT_EQ(drawn(*movers[i]), expected[i]) << "object at height " << floors[i];
        EXPECT_EQ(movers[i]->getComponent<FlowerDesapear>()->thisRender, expected[i]);
    }
    // Two cell pieces and two movers are inside the window, and nothing from floors 4 and 16 may
    // reach the list.
    EXPECT_EQ(scene.engine.renderList().items.size(), 4u);
}

TEST_F(FloorCulling, APieceOfAnElevatorCellIsDrawnWhileTheWindowMeetsTheMachine) {
    auto tower = emptyTower(16, 3, 3);
    auto stops = std::make_shared<ElevatorStopList>();
    for (std::int32_t floor : {12, 7, 3}) stops->push_back(std::make_shared<ElevatorStop>(floor, shareCopy(Coordinates(floor, 1, 1)), true, true, "ELEVATOR"));
    // The panel sits on the cabin's own cell, floor 7, between the highest stop at 12 and the
    // lowest at 3.
    tower->TowerMatrix(7, 1, 1).ElevatorPanel = std::make_shared<ElevatorControl>(1, shareCopy(Coordinates(7, 1, 1)), stops, 0, shareCopy(Coordinates(12, 1, 1)));
    // The piece knows only its cell, so the tower has to be in place before the frame in which the
    // machine's span is looked up.
    scene.main().tower = std::move(tower);
    engine::GameObject* cabin = piece<YXZ>({1.0f, 7.0f, 1.0f});
    YXZ& cell = *cabin->getComponent<YXZ>();
    cell.setCell(7, 1, 1, {1.0f, 7.0f, 1.0f});

    struct Case {
        std::int32_t minY, maxY;
        bool drawn;
    };
    // The first four windows test both ends of the span, which runs from 2 to 13. The last, 5 to
    // 6, misses the cabin's own floor 7 but lies within the span, so the cabin stays drawn.
    const Case cases[] = {{13, 30, true}, {14, 30, false}, {0, 2, true}, {0, 1, false}, {5, 6, true}};
    for (const Case& c : cases) {
        window(c.minY, c.maxY);
        scene.frame();
        // The span reaches one floor past the stops at each end: 12 + 1 above and 3 - 1 below.
        EXPECT_FLOAT_EQ(cell.checkyUP, 13.0f);
        EXPECT_FLOAT_EQ(cell.checkyDown, 2.0f);
        EXPECT_TRUE(cell.thisisElevator);
        EXPECT_EQ(drawn(*cabin), c.drawn) << "window " << c.minY << " to " << c.maxY;
    }
}

TEST_F(FloorCulling, AMergedGroupStaysDrawnWithAMarginOfOneGroup) {
    // The offsets in the table below are written out for groups of ten floors, so a different
    // group size would need different numbers there.
    const std::int32_t m = scene.main().combineMultiplication;
    for (std::int32_t g : {0, 2, 5}) {
        SCOPED_TRACE(::testing::Message() << "group " << g);
        engine::GameObject* group = scene.floorGroup("combinePack_Brick_", g, material("MobileWall"));
        scene.groupPiece(*group, *box, 0, g * m + 3, 0);
        const std::int32_t h = g * m;
        struct Case {
            std::int32_t minY, maxY;
            bool drawn;
        };
        // Starting up to 19 floors above the base, or ending up to 9 below it.
        const Case cases[] = {{h + 19, h + 40, true}, {h + 20, h + 40, false}, {h - 30, h - 9, true},
                              {h - 30, h - 10, false}, {h, h + 9, true}};
        for (const Case& c : cases) {
            window(c.minY, c.maxY);
            scene.frame();
            EXPECT_EQ(drawn(*group), c.drawn) << "window " << c.minY << " to " << c.maxY;
            EXPECT_EQ(group->getComponent<combineDesapear>()->thisRender, c.drawn);
        }
        // Each group is removed, and a frame run, before the next is built, so they are tested one
        // at a time.
        group->destroy();
        scene.frame();
    }
}

TEST_F(FloorCulling, GroupTwoIsDrawnWhileTheWindowStartsBelowFortyAndEndsAboveTen) {
    engine::GameObject* group = scene.floorGroup("combinePack_Road_", 2, material("MobileBlock"));
    scene.groupPiece(*group, *box, 0, 25, 0);
    // The group's base is 20 and the margins are strict: a start at 39 is below 40 and draws it,
    // 40 does not; an end at 11 is above 10 and draws it, 10 does not.
    for (const auto& [minY, maxY, expected] : {std::tuple{39, 45, true}, std::tuple{40, 45, false},
                                               std::tuple{5, 11, true}, std::tuple{5, 10, false}}) {
        window(minY, maxY);
        scene.frame();
        EXPECT_EQ(drawn(*group), expected) << minY << " to " << maxY;
        // What is on screen follows: the merged mesh, or nothing.
        EXPECT_EQ(scene.engine.renderList().items.size(), expected ? 1u : 0u);
    }
}

TEST_F(FloorCulling, WithoutAGroupSizeTheOneGroupHoldsEveryFloorAndIsNeverHidden) {
    // With a size of zero there is no group height to compute a margin from, so the window must
    // not matter, even when it lies wholly below the ground.
    scene.main().combineMultiplication = 0;
    engine::GameObject* group = scene.floorGroup("combinePack_Brick_", 0, material("MobileWall"));
    for (const auto& [minY, maxY] : {std::pair{5, 15}, std::pair{100, 120}, std::pair{0, 0}, std::pair{-20, -10}}) {
        window(minY, maxY);
        scene.frame();
        EXPECT_TRUE(drawn(*group)) << minY << " to " << maxY;
    }
}

TEST_F(FloorCulling, DrawersAreOnlyTouchedWhenTheDrawnStateChanges) {
    scene.engine.assets().addMaterialMaker("Materials/Spare", [] { return material("Spare"); });
    auto loadSpare = [&] { (void)scene.engine.assets().getMaterial("Materials/Spare"); };
    // The group is built by hand without a merging component, so its child stays a separate object
    // and no merge can release assets and disturb the counts.
    engine::GameObject* group = scene.world().createObject("combinePack_Water_1");
    group->transform().setPosition({0, 10, 0});
    group->addComponent<engine::MeshRenderer>();
    group->addComponent<combineDesapear>();
    engine::GameObject* child = scene.world().instantiate(*box, group);
    window(0, 25);
    scene.frame();
    ASSERT_TRUE(drawn(*child));

    loadSpare();
    const std::size_t loaded = scene.engine.assets().loadedCount();
    window(30, 40);  // hides: the drawers go off and unused assets are let go
    scene.frame();
    EXPECT_FALSE(drawn(*group));
    EXPECT_FALSE(drawn(*child));
    EXPECT_EQ(scene.engine.assets().loadedCount(), loaded - 1);

    // Someone else switches the child on; while nothing changes it stays so,
    // and nothing is released again.
    child->getComponent<engine::MeshRenderer>()->setEnabled(true);
    // The spare is loaded again so that a repeated release would show up as a lower count.
    loadSpare();
    scene.frames(3);
    EXPECT_TRUE(drawn(*child));
    EXPECT_EQ(scene.engine.assets().loadedCount(), loaded);

    window(0, 25);  // shows: nothing released
    scene.frame();
    EXPECT_TRUE(drawn(*group));
    EXPECT_EQ(scene.engine.assets().loadedCount(), loaded);
    // Hiding is a change of state once more, so the child's drawer goes off again and the spare is
    // released a second time.
    window(30, 40);
    scene.frame();
    EXPECT_FALSE(drawn(*child));
    EXPECT_EQ(scene.engine.assets().loadedCount(), loaded - 1);
}

// Lifts its object by one floor per frame, as a machine would.
class Lift : public engine::ComponentOf<Lift> {
public:
    void update() override { transform().translate({0.0f, 1.0f, 0.0f}); }
};

TEST_F(FloorCulling, AMovingObjectIsDrawnFromTheFirstFrameItsHeightIsInside) {
    window(5, 15);
    engine::GameObject* plant = piece<FlowerDesapear>({0.0f, 0.0f, 0.0f});
    // The mover is added after the culler, yet the culler must see the height the object has after
    // this frame's move.
    plant->addComponent<Lift>();
    const engine::Mesh* mesh = plant->getComponent<engine::MeshFilter>()->sharedMesh().get();
    for (int frame = 1; frame <= 18; ++frame) {
        scene.frame();
        const float height = plant->transform().position().y;
        ASSERT_FLOAT_EQ(height, float(frame));
        // The object rises one floor each frame, so it is hidden in frames 1 to 4, drawn in 5 to
        // 15 and hidden again from 16.
        const bool inside = height >= 5.0f && height <= 15.0f;
        // The draw list of the same frame is checked, so culling that lagged one frame behind the
        // movement would fail at both ends.
        EXPECT_EQ(scene.itemsOf(mesh).size(), inside ? 1u : 0u) << "at height " << height;
        EXPECT_FLOAT_EQ(plant->getComponent<FlowerDesapear>()->checkyUP, height);
        EXPECT_FLOAT_EQ(plant->getComponent<FlowerDesapear>()->checkyDown, height);
    }
}

TEST_F(FloorCulling, AnObjectWithoutADrawerOfItsOwnStillHidesItsDescendants) {
    engine::GameObject* holder = scene.world().createObject("plant");
    holder->transform().setPosition({0, 30, 0});
    holder->addComponent<FlowerDesapear>();
    engine::GameObject* leaf = scene.world().instantiate(*box, holder);
    // The twig is a grandchild of the holder, which shows that hiding goes deeper than direct
    // children.
    engine::GameObject* twig = scene.world().instantiate(*box, leaf);
    window(0, 10);
    scene.frame();
    EXPECT_FALSE(drawn(*leaf));
    EXPECT_FALSE(drawn(*twig));
    // The holder's height of 30 is now inside the window, so the drawers below it must come back
    // on as well.
    window(25, 35);
    scene.frame();
    EXPECT_TRUE(drawn(*leaf));
    EXPECT_TRUE(drawn(*twig));
}

TEST_F(FloorCulling, NeverDesapearKeepsAnObjectDrawnOutsideTheWindow) {
    engine::GameObject* plant = piece<FlowerDesapear>({0, 50, 0});
    plant->getComponent<FlowerDesapear>()->NeverDesapear = true;
    // Group 5 has its base at 50, so a window ending at 5 would normally hide it: the end would
    // have to be above 40.
    engine::GameObject* group = scene.floorGroup("combinePack_Brick_", 5, material("MobileWall"));
    group->getComponent<combineDesapear>()->NeverDesapear = true;
    window(0, 5);
    scene.frames(2);
    EXPECT_TRUE(drawn(*plant));
    EXPECT_TRUE(drawn(*group));
    EXPECT_TRUE(plant->getComponent<FlowerDesapear>()->thisRender);
}

}  // namespace
}  // namespace game::testing
