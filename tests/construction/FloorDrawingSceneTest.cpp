// Floor drawing in a headless play scene: start and end cells drawn twice
// (in their group and on their own, with their grounds and plants), bricks
// only as blocks of their group, a range that cuts machines drawing them
// whole and its group whole, cells drawn once and groups brought back, a
// water-only cell keeping its markers, the machine wiring of a generated
// level, visited points read back from the save files, and the plant
// fallback for choices that name no plant.
#include "HandMachines.h"
#include "LevelSceneFixture.h"

#include "construction/BareCopies.h"
#include "construction/CombineMeshes.h"
#include "construction/FloorCulling.h"
#include "construction/FloorPlan.h"
#include "construction/FlowerGrower.h"
#include "engine/Colliders.h"
#include "engine/Layers.h"
#include "engine/MeshComponents.h"
#include "model/RandomSource.h"
#include "play/MainSaves.h"

namespace game {
namespace {

using engine::GameObject;
using testing::handLevel;
using testing::LevelScene;
using testing::roadCell;

using testing::near;

GameObject* childNamed(GameObject& parent, const std::string& name) { return parent.findChild(name); }

// Matches come back in child order, which lets callers tell the start's piece from the end's by
// index. The pointers stay owned by the parent and are valid only while it keeps those children.
std::vector<GameObject*> childrenNamed(GameObject& parent, const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& child : parent.children())
        if (child->name() == name) out.push_back(child.get());
    return out;
}

// Only placement, mesh holder and drawer are left on a grouped piece or plant.
bool bareMesh(const GameObject& o, std::size_t extra = 0) {
    // The mesh parts must number two and the whole list 2 + extra, so one stray component makes
    // this false. With extra = 1 a list of three passes. The placement is reached through
    // transform() and is not counted here.
    std::size_t meshParts = 0;
    for (const auto& c : o.components())
        if (dynamic_cast<engine::MeshFilter*>(c.get()) || dynamic_cast<engine::MeshRenderer*>(c.get())) ++meshParts;
    return meshParts == 2 && o.components().size() == 2 + extra;
}

// Returns the first match, so a cell holding two pieces of one name yields the same object for
// both. A null result means the name is absent, and callers assert on it before following the
// pointer.
GameObject* named(const std::vector<GameObject*>& objects, const std::string& name) {
    for (GameObject* o : objects)
        if (o->name() == name) return o;
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so no scene, tower or random state carries over
// from one test to the next.
class FloorDrawing : public ::testing::Test {
protected:
    // Plays `tower` from its start cell in a fresh scene. Without a camera
    // the first frame's window is the start's range, so nothing is added.
    LevelScene& play(std::shared_ptr<Tower> tower, bool withCamera = true) {
        // The tower has to be set before open(), because the tests inspect drawn objects as soon
        // as play returns. The returned reference points into scene_ and dies with the next call
        // of play or with the fixture.
        scene_ = std::make_unique<LevelScene>(testing::scratchFolder("data"), withCamera);
        scene_->main->tower = std::move(tower);
        scene_->open();
        return *scene_;
    }

    std::unique_ptr<LevelScene> scene_;
    // The fixed seed keeps random draws the same on each run, so a test that generates its level
    // meets the same one again.
    RandomSourceScope random_{std::make_unique<Pcg32Random>(7)};
};

TEST_F(FloorDrawing, StartAndEndCellsAreDrawnInTheirGroupAndOnTheirOwnWithTheirGroundsAndPlants) {
    auto t = handLevel(3);
    t->Start = Coordinates(0, 1, 1);
    t->End = Coordinates(2, 5, 5);
    // Two pieces in the start cell let the test see that the decoration goes on both of them, not
    // just on the ground.
    Field& start = roadCell(*t, 0, 1, 1, {"flatGround", "Arrow"});
    start.SpecialFunction.START = true;
    // The panel is otherwise empty. Only its identity matters: the arrow placed in the scene must
    // carry this same shared object.
    start.HorizontalPanel = std::make_shared<ElevatorControl>(0, nullptr, nullptr, 0, nullptr);
    Field& end = roadCell(*t, 2, 5, 5);
    end.SpecialFunction.END = true;
    // List 0 shares its entries with list 1, so {0, 2} picks entry 2 of list 1, Bush_02a, while
    // {5, 3} picks Blue_Tree_06c. Using two lists shows that growth and speed depend on the kind
    // of plant.
    end.flower = {0, 2};
    end.flower2 = {5, 3};
    LevelScene& s = play(t);
    DrawTower& b = s.builder();

    // The start on floor 0 and the end on floor 2 both lie in the first ten floors, so group 0
    // holds the pieces of both.
    GameObject* roads = s.object(s.main->combinePackRoad.at(0));
    ASSERT_NE(roads, nullptr);
    const std::vector<GameObject*> grounds = childrenNamed(*roads, "flatGround");
    ASSERT_EQ(grounds.size(), 2u);
    // Pieces are gathered from the lowest floor up, which puts the start's ground first and the
    // end's second.
    EXPECT_TRUE(near(grounds[0]->transform().position(), s.at(0, 1, 1)));
    EXPECT_TRUE(near(grounds[1]->transform().position(), s.at(2, 5, 5)));
    ASSERT_EQ(childrenNamed(*roads, "Arrow").size(), 1u);
    for (const auto& piece : roads->children()) EXPECT_TRUE(bareMesh(*piece)) << piece->name();

    // The same two pieces are looked up a second time among the cell's own objects. These hang
    // under the builder and not under the road group, so the group copies cannot satisfy the
    // checks below.
    const std::vector<GameObject*> startObjects = s.objectsOfCell(0, 1, 1);
    GameObject* startGround = named(startObjects, "flatGround");
    ASSERT_NE(startGround, nullptr);
    EXPECT_EQ(startGround->parent(), &s.builderObject());
    EXPECT_TRUE(near(startGround->transform().position(), s.at(0, 1, 1)));
    EXPECT_NE(childNamed(*startGround, "StartGround"), nullptr);
    GameObject* arrow = named(startObjects, "Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getComponent<YXZ>()->horizontalControl, start.HorizontalPanel);
    EXPECT_NE(childNamed(*arrow, "StartGround"), nullptr);  // every piece of the start cell gets one

    GameObject* endGround = named(s.objectsOfCell(2, 5, 5), "flatGround");
    ASSERT_NE(endGround, nullptr);
    GameObject* endDecoration = childNamed(*endGround, "ENDflatGround");
    ASSERT_NE(endDecoration, nullptr);
    // Main keeps a handle to the decoration itself and not to the ground that carries it.
    EXPECT_EQ(s.main->inGameObjectEnd, handleOf(endDecoration));
    GameObject* flower = s.object(end.flowerObject);
    GameObject* tree = s.object(end.flowerObject2);
    ASSERT_NE(flower, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(flower->name(), "Bush_02a");
    EXPECT_EQ(tree->name(), "Blue_Tree_06c");
    // The bush grows to scale 7 at speed 3 and the tree to scale 2 at speed 1. Both are placed
    // inactive and 0.2 below the cell's position.
    for (auto [plant, growth, speed] : {std::tuple{flower, 7.0f, 3.0f}, std::tuple{tree, 2.0f, 1.0f}}) {
        EXPECT_FALSE(plant->activeSelf());
        EXPECT_EQ(plant->parent(), b.flowersParent);
        EXPECT_TRUE(near(plant->transform().position(), s.at(2, 5, 5) + engine::Vec3(0.0f, -0.2f, 0.0f)));
        const FlowerGrower* grower = plant->getComponent<FlowerGrower>();
        ASSERT_NE(grower, nullptr);
        EXPECT_EQ(grower->targetScaleMulti, engine::Vec3(growth));
        EXPECT_EQ(grower->transitionSpeed, speed);
    }
}

// A brick cell is skipped by the cell-by-cell drawing and stays marked as not drawn, so isDrawed =
// false on a brick does not mean that its floor is missing.
TEST_F(FloorDrawing, ABrickIsOnlyABlockOfItsGroupNeverACellOfItsOwn) {
    auto t = handLevel(3);
    roadCell(*t, 0, 0, 0).SpecialFunction.START = true;
    Field& brick = t->TowerMatrix(1, 2, 2);
    brick.SpecialFunction.BRICK = true;
    brick.ObjectsToDraw.emplace_back("cube", 0.0f, 0.0f, 0.0f, std::nullopt);
    LevelScene& s = play(t);

    EXPECT_FALSE(s.cell(1, 2, 2).isDrawed);
    EXPECT_TRUE(s.objectsOfCell(1, 2, 2).empty());
    GameObject* bricks = s.object(s.main->combinePack.at(0));
    ASSERT_NE(bricks, nullptr);
    // One block, although the cell has both the BRICK flag and a cube piece. The flag alone brings
    // the block, as the tests with bricks that list no pieces show, and the listed cube adds no
    // second one.
    ASSERT_EQ(bricks->childCount(), 1u);
    GameObject* block = bricks->child(0);
    EXPECT_EQ(block->name(), "cube");
    EXPECT_TRUE(near(block->transform().position(), s.at(1, 2, 2)));
    EXPECT_TRUE(bareMesh(*block));
}

TEST_F(FloorDrawing, ARangeThatCutsMachinesDrawsThemWholeAndBuildsItsGroupWhole) {
    auto t = handLevel(30);
    // Floor 25 with a reach of ten gives the range 15 to 30, which leaves the lower floors undrawn
    // for the call under test.
    t->Start = Coordinates(25, 3, 3);
    roadCell(*t, 25, 3, 3).SpecialFunction.START = true;
    roadCell(*t, 7, 5, 5);  // floor 7 of group 0, beyond the range
    // The first machine leaves the range 0 to 5 through its top floor 4, the second through its
    // bottom floor 0. The third has both stops inside and needs no extra cell.
    testing::machine(*t, {{8, 1, 1}, {4, 1, 1}});
    testing::machine(*t, {{12, 2, 2}, {0, 2, 2}});
    testing::machine(*t, {{3, 4, 4}, {2, 4, 4}});
    t->TowerMatrix(2, 6, 6).SpecialFunction.BRICK = true;
    LevelScene& s = play(t, false);
    // These two checks guard the setup. Had the opening frame already drawn the low floors or
    // built group 0, the call below would have nothing left to prove.
    ASSERT_EQ(s.main->drawedMinY, 15);
    ASSERT_FALSE(s.main->combinePack.count(0));

    s.builder().DrawFloors(0, 5);
    for (std::int32_t y = 0; y < 30; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            for (std::int32_t z = 0; z < 7; ++z) {
                // Floors 8 and 12 are outside the requested range, yet these two cells are drawn
                // because their machines have another stop on an edge floor of it.
                const bool edgeStop = (y == 8 && x == 1 && z == 1) || (y == 12 && x == 2 && z == 2);
                const bool brick = y == 2 && x == 6 && z == 6;
                // Floors 5 to 14 stay undrawn apart from the two far stops, and floors from 15 up
                // were drawn at the start. The brick of floor 2 is left out because bricks are
                // never marked as drawn.
                const bool expected = ((y < 5 || edgeStop) && !brick) || y >= 15;
                EXPECT_EQ(s.cell(y, x, z).isDrawed, expected) << y << "," << x << "," << z;
            }
    GameObject* roads = s.object(s.main->combinePackRoad.at(0));
    ASSERT_NE(roads, nullptr);
    // The only road piece of group 0 stands on floor 7. It is in the group although its own cell
    // is still undrawn, since a group is built from its full ten floors and not from the requested
    // range.
    ASSERT_EQ(roads->childCount(), 1u);
    EXPECT_TRUE(near(roads->child(0)->transform().position(), s.at(7, 5, 5)));
    EXPECT_EQ(s.object(s.main->combinePack.at(0))->childCount(), 1u);  // the brick of floor 2
}

TEST_F(FloorDrawing, ADrawnCellIsNeverDrawnAgainAndAnInactiveGroupComesBack) {
    auto t = handLevel(3);
    roadCell(*t, 0, 0, 0).SpecialFunction.START = true;
    roadCell(*t, 1, 3, 3, {"flatGround", "Gift", "flatGround"});
    t->TowerMatrix(2, 1, 1).SpecialFunction.BRICK = true;
    LevelScene& s = play(t);
    // Counting objects catches a second copy, and the snapshot catches a changed one. Both are
    // taken after play has drawn the three floors.
    const std::size_t objects = s.world().objectCount();
    const std::vector<std::string> before = s.snapshot();

    s.builder().DrawFloors(0, 3);
    // The direct call bypasses the walk over floors, so the check for an already drawn cell has to
    // hold inside drawField as well.
    s.builder().drawField(1, 3, 3);
    EXPECT_EQ(s.world().objectCount(), objects);
    EXPECT_EQ(s.snapshot(), before);

    GameObject* bricks = s.object(s.main->combinePack.at(0));
    GameObject* roads = s.object(s.main->combinePackRoad.at(0));
    GameObject* water = s.object(s.main->combinePackWater.at(0));
    for (GameObject* group : {bricks, roads, water}) group->setActive(false);
    // Asking for floor 1 alone is enough to switch on the three objects of group 0. The unchanged
    // object count afterwards shows that they were woken and not built anew.
    s.builder().DrawFloors(1, 2);
    for (GameObject* group : {bricks, roads, water}) EXPECT_TRUE(group->activeSelf()) << group->name();
    EXPECT_EQ(s.world().objectCount(), objects);
}

TEST_F(FloorDrawing, GroupObjectsStandAtTheirBaseWithMergingCullingMaterialAndAnEmptyCollider) {
    auto t = handLevel(25);
    // The start's range around floor 12 is 2 to 22, which touches groups 0, 1 and 2. The last
    // group is cut to floors 20 to 24 by the height of the tower.
    t->Start = Coordinates(12, 3, 3);
    roadCell(*t, 12, 3, 3).SpecialFunction.START = true;
    LevelScene& s = play(t);
    DrawTower& b = s.builder();
    ASSERT_EQ(s.main->combinePack.size(), 3u);
    // The references point into main and the builder, which outlive the loop. A pack is therefore
    // read in place, and the material is compared as the same shared object.
    struct Kind {
        const CombinePack& pack;
        const char* name;
        GameObject* parent;
        const std::shared_ptr<engine::Material>& material;
    };
    for (const Kind& kind : {Kind{s.main->combinePack, "combinePack_Brick_", b.BricksParent, b.MobileWall},
                             Kind{s.main->combinePackRoad, "combinePack_Road_", b.RoadsParent, b.MobileBlock},
                             Kind{s.main->combinePackWater, "combinePack_Water_", b.WaterParent, b.MobileWater}})
        for (int g = 0; g < 3; ++g) {
            GameObject* group = s.object(kind.pack.at(g));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->name(), kind.name + std::to_string(g));
            EXPECT_EQ(group->parent(), kind.parent);
            // The base is ten units per group, so group 2 stands at height 20.
            EXPECT_TRUE(near(group->transform().position(), engine::Vec3(0.0f, 10.0f * g, 0.0f)));
            EXPECT_NE(group->getComponent<combineMeshs>(), nullptr);
            EXPECT_NE(group->getComponent<combineDesapear>(), nullptr);
            ASSERT_NE(kind.material, nullptr);
            EXPECT_EQ(group->getComponent<engine::MeshRenderer>()->material(), kind.material);
            const auto* collider = group->getComponent<engine::MeshCollider>();
            ASSERT_NE(collider, nullptr);
            ASSERT_NE(collider->sharedMesh(), nullptr);  // its own, so the merged mesh never becomes it
            EXPECT_TRUE(collider->sharedMesh()->vertices().empty());
        }
    // Floor 12 falls into group 1, whose base is floor 10. The piece is therefore expected at the
    // position of floor 12 - 10 = 2.
    EXPECT_EQ(childrenNamed(*s.object(s.main->combinePackRoad.at(1)), "flatGround").size(), 1u);
    // The pieces stand their group's base lower until the merge lifts them.
    EXPECT_TRUE(near(s.object(s.main->combinePackRoad.at(1))->child(0)->transform().position(), s.at(2, 3, 3)));
}

// In a plain cell Water is neither gathered into a group nor placed on its own, so the piece
// leaves no object. The markers depend on isTransit and not on what was placed.
TEST_F(FloorDrawing, ACellWhoseOnlyPieceIsWaterGetsOnlyItsMarkers) {
    auto t = handLevel(2);
    roadCell(*t, 0, 0, 0).SpecialFunction.START = true;
    Field& water = t->TowerMatrix(1, 2, 0);
    water.isTransit = true;
    water.ObjectsToDraw.emplace_back("Water", 0.0f, 0.0f, 0.0f, std::nullopt);
    LevelScene& s = play(t);

    const std::vector<GameObject*> objects = s.objectsOfCell(1, 2, 0);
    // Two objects are exactly the range marker and the hint. A third would mean that the water
    // piece had been placed after all.
    ASSERT_EQ(objects.size(), 2u);
    GameObject* range = s.object(s.cell(1, 2, 0).range);
    GameObject* hint = s.object(s.cell(1, 2, 0).hint);
    ASSERT_NE(range, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(range->name(), "inRange");
    EXPECT_EQ(hint->name(), "hint1");
    for (GameObject* marker : {range, hint}) {
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(marker->parent(), &s.builderObject());
        // Both markers record the cell's position without the 0.2 drop that plants have.
        EXPECT_TRUE(near(marker->getComponent<YXZ>()->realPosition, s.at(1, 2, 0)));
    }
}

TEST_F(FloorDrawing, AGeneratedLevelWiresItsMachinePiecesMarkersAndGifts) {
    scene_ = std::make_unique<LevelScene>(testing::scratchFolder("data"));
    LevelScene& s = *scene_;
    // The hero file must be written before open(), and the scene must exist first because it
    // supplies the save folder.
    testing::writeHero(s.saveFolder(), 10, Coordinates(0, 0, 0));
    s.main->reloadLevel = true;
    s.open();
    Tower& t = s.tower();
    ASSERT_EQ(t.Y, 10);
    // Asks for the full height, so the checks below do not depend on how far the opening frame
    // reached. Cells already drawn are skipped.
    s.builder().DrawFloors(0, t.Y);

    // Counts the kinds met on the way. Most checks below run only when a cell has the piece in
    // question, so without these counts a level lacking one would pass unnoticed.
    std::map<std::string, int> seen;
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z) {
                Field& f = t.TowerMatrix(y, x, z);
                EXPECT_EQ(f.isDrawed, !f.SpecialFunction.BRICK);
                if (f.SpecialFunction.BRICK) continue;  // a block of its group only
                const std::vector<GameObject*> objects = s.objectsOfCell(y, x, z);
                const bool startOrEnd = f.SpecialFunction.START || f.SpecialFunction.END;
                for (const ObjectToDraw& piece : f.ObjectsToDraw) {
                    GameObject* placed = named(objects, piece.Name);
                    // Works in both directions: a piece that belongs to the group must be absent
                    // from the cell's objects, and one placed on its own must be there.
                    EXPECT_EQ(placed != nullptr, placedOnItsOwn(piece.Name, startOrEnd)) << piece.Name;
                    if (placed == nullptr) continue;
                    ++seen[piece.Name];
                    // The only parent accepted is the clickable area. It carries the cell's
                    // elevator panel, and the machine's default stop must hold the handle of the
                    // area and not of the piece inside it.
                    if (piece.Parent) {
                        ASSERT_EQ(*piece.Parent, "CLICABLEarea");
                        GameObject* area = placed->parent();
                        ASSERT_EQ(area->name(), "CLICABLEarea");
                        EXPECT_EQ(area->getComponent<YXZ>()->elevatorControl, f.ElevatorPanel);
                        ASSERT_NE(defaultStop(f.ElevatorPanel), nullptr);
                        EXPECT_EQ(defaultStop(f.ElevatorPanel)->ElevatorGameObject, handleOf(area));
                        ++seen["CLICABLEarea"];
                    }
                    // The handle of a trapdoor is kept on the default stop of the cell's machine,
                    // whereas gifts and magnets are kept on the cell.
                    if (piece.Name == "Zapadnia" || piece.Name == "BasenZapadnia") {
                        ASSERT_NE(trapdoorStop(t, f), nullptr);
                        EXPECT_EQ(trapdoorStop(t, f)->zapadnia, handleOf(placed));
                    }
                    if (piece.Name == "Magnes") {
                        EXPECT_EQ(f.magnes, handleOf(placed));
                    }
                    if (piece.Name == "Gift" || piece.Name == "GiftSpecial") {
                        EXPECT_EQ(f.gift, handleOf(placed));
                        EXPECT_TRUE(placed->activeSelf());  // nothing visited yet
                        ASSERT_NE(s.object(f.flowerObject), nullptr);
                        EXPECT_FALSE(s.object(f.flowerObject)->activeSelf());
                        if (GameObject* hint = s.object(f.hint)) {
                            // A visited point's gift is inactive, and an inactive parent hides its
                            // children, so a hint under the gift would vanish with it.
                            EXPECT_NE(hint->parent(), placed);
                        }
                    }
                }
                // A cell without markers must keep the empty handle, which is how other code can
                // tell that there is no object to switch on.
                if (!getsMarkers(f)) {
                    EXPECT_EQ(f.range, NoSceneObject);
                    continue;
                }
                GameObject* range = s.object(f.range);
                ASSERT_NE(range, nullptr);
                // The expected marker comes from the planning functions, so this checks that the
                // scene follows the plan. The rules of the plan are tested in FloorPlanTest.cpp.
                const MarkerChoice choice = rangeMarkerFor(t, Coordinates(y, x, z));
                EXPECT_EQ(range->name(), choice.name);
                const std::optional<Vector3s> ladder = ladderTurn(f);
                // Both conditions are needed: a start or end cell may be given the ladder marker,
                // yet ladderTurn yields nothing there, and then there is no turn to compare with.
                if (choice.turnedLikeLadder && ladder) {
                    EXPECT_LT(engine::angleBetweenDegrees(range->transform().rotation(), turnOf(*ladder)), 0.01f);
                    ++seen["turned ladder marker"];
                }
                EXPECT_EQ(s.object(f.hint)->name(), hintMarkerFor(f));
            }
    // operator[] adds a zero for a kind that was never counted, so a missing one fails here under
    // its own name.
    for (const char* kind : {"CLICABLEarea", "ElevatorKlatka", "Zapadnia", "BasenZapadnia", "Magnes", "Gift",
                             "GiftSpecial", "turned ladder marker"})
        EXPECT_GT(seen[kind], 0) << kind << " never met: pick another level";
}

TEST_F(FloorDrawing, AVisitedPointReadBackFromTheSaveFilesShowsItsPlantAndNoGift) {
    // Both scenes share this folder, which is the only link between them. The inner block destroys
    // the first scene before the second opens, so nothing can survive in memory.
    const std::string folder = testing::scratchFolder("data");
    Coordinates visited;
    {
        LevelScene first(folder);
        testing::writeHero(first.saveFolder(), 8, Coordinates(0, 0, 0));
        first.main->reloadLevel = true;
        first.open();
        // Two points are needed: one to visit and one left unvisited for comparison.
        ASSERT_GE(first.tower().topTargetPoints.size(), 2u);
        TopPoint& point = first.tower().topTargetPoints[0];
        // Copied by value, because the tower that owns the point is gone when the second scene
        // looks the cell up.
        visited = *point.coordonates;
        point.iWasHere = true;
        // The counter is set by hand to agree with the one flagged point before both are saved.
        first.main->targetsVisited = 1;
        ASSERT_TRUE(savePoints(*first.main, first.saveFolder()).ok);
    }
    LevelScene again(folder);
    again.open();
    // Makes sure that the level was really read back. A freshly generated one would have other
    // points and make the checks below meaningless.
    ASSERT_TRUE(again.builder().startResult.loaded);
    const Field& f = again.cell(visited.Y, visited.X, visited.Z);
    // The gift is still placed and its handle kept; it is merely inactive. The plant is the
    // reverse, so the two swap their active state when a point is visited.
    ASSERT_NE(again.object(f.gift), nullptr);
    EXPECT_FALSE(again.object(f.gift)->activeSelf());
    ASSERT_NE(again.object(f.flowerObject), nullptr);
    EXPECT_TRUE(again.object(f.flowerObject)->activeSelf());
    // Its hint marker does not hide with the gift.
    EXPECT_TRUE(again.object(f.hint)->parent()->activeInHierarchy());

    // The second point was saved unvisited and must show the opposite state, which rules out that
    // loading treats the points alike.
    const Coordinates other = *again.tower().topTargetPoints[1].coordonates;
    const Field& g = again.cell(other.Y, other.X, other.Z);
    EXPECT_TRUE(again.object(g.gift)->activeSelf());
    EXPECT_FALSE(again.object(g.flowerObject)->activeSelf());
}

TEST_F(FloorDrawing, PlantChoicesThatNameNoPlantPlaceTheFirstFlower) {
    auto t = handLevel(2);
    roadCell(*t, 0, 0, 0).SpecialFunction.START = true;
    roadCell(*t, 1, 4, 4, {"flatGround", "Gift", "flatGround"});  // its choice is missing
    LevelScene& s = play(t);
    DrawTower& b = s.builder();
    const Coordinates c(1, 4, 4);

    EXPECT_EQ(s.object(s.cell(1, 4, 4).flowerObject)->name(), "Bush_01a");
    struct Case {
        int matrix, nr;
        const char* plant;
    };
    // Three choices fall back: list 7 does not exist, 99 is past the end of list 2, and -3 is
    // negative. The other three are valid, and {0, 16} reads entry 16 of list 1.
    for (const Case& k : {Case{7, 0, "Bush_01a"}, Case{2, 99, "Bush_01a"}, Case{-3, 5, "Bush_01a"},
                          Case{5, 10, "Blue_Tree_10c"}, Case{0, 16, "Mushroom_03b"}, Case{3, 1, "Blue_Tree_05b"}}) {
        // Calls the function directly, so a new plant is added to the same cell on each pass. The
        // returned pointer is checked instead of the cell's handle.
        GameObject* plant = b.instanitateDecor(k.matrix, k.nr, c);
        ASSERT_NE(plant, nullptr);
        EXPECT_EQ(plant->name(), k.plant) << k.matrix << "/" << k.nr;
        EXPECT_EQ(plant->parent(), b.flowersParent);
        EXPECT_EQ(plant->layer(), engine::layers::kIgnoreRaycast);
        // The one extra component is the cell record read below. The grower that a drawn cell's
        // plants carry is not added by this function.
        EXPECT_TRUE(bareMesh(*plant, 1));
        const YXZ* cell = plant->getComponent<YXZ>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(std::tuple(cell->y, cell->x, cell->z), std::tuple(1, 4, 4));
        // The 0.2 drop has to appear in the plant's placement and in the position recorded on it,
        // so the two stay in step.
        const engine::Vec3 expected = s.at(1, 4, 4) + engine::Vec3(0.0f, -0.2f, 0.0f);
        EXPECT_TRUE(near(plant->transform().position(), expected));
        EXPECT_TRUE(near(cell->realPosition, expected));
    }
    // The catalogue's templates take no taps.
    for (const PlantTemplate& entry : b.listOfdraw) {
        ASSERT_NE(entry.draw, nullptr);
        EXPECT_EQ(entry.draw->layer(), engine::layers::kIgnoreRaycast);
    }
}

}  // namespace
}  // namespace game
