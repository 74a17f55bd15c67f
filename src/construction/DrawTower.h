// The level builder of the play scene. When the scene starts it hands its
// sound objects to the controller, prepares the plant catalogue, runs the
// level start's data half, places the hero, measures the camera and draws
// the floors around the hero; every frame it then moves the wanted floor
// window with the hero and draws the floors that come into it. Floor
// drawing gathers the static pieces of ten floors under three group objects
// and places every other piece, plant and marker of a cell on its own.
// The rules live in FloorPlan and LevelStart; this component only applies
// them to scene objects. Must not decide the game's rules itself.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "construction/Decoration.h"
#include "construction/FloorPlan.h"
#include "construction/LevelStart.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "model/Tower.h"

namespace engine {
class AssetRegistry;
class GameObject;
}  // namespace engine

namespace game {

class Main;
enum class GroupTemplate;

using TemplatePtr = std::shared_ptr<engine::GameObject>;

// One catalogue entry in the scene: the plant's template and its size class.
struct PlantTemplate {
    TemplatePtr draw;
    float scale = 1.0f;
};

class DrawTower : public engine::ComponentOf<DrawTower> {
public:
    // The sound objects (scene data), handed to the controller at start.
    engine::GameObject* CaveMusic = nullptr;
    engine::GameObject* ActivateFlower = nullptr;
    engine::GameObject* EndFlower = nullptr;
    engine::GameObject* LaserSound = nullptr;
    engine::GameObject* LaserSoundBack = nullptr;
    engine::GameObject* MagnesSound = nullptr;
    engine::GameObject* ElecvatorSound = nullptr;
    engine::GameObject* HeroSound = nullptr;

    // The templates of the grouped pieces; Cube is the brick and the fallback.
    TemplatePtr Cube;
    TemplatePtr flatGround;
    TemplatePtr Stairs;
    TemplatePtr StairsAngular;
    TemplatePtr RewerseStairsAngular;
    TemplatePtr drabina;
    TemplatePtr Arrow;
    TemplatePtr Basen;
    TemplatePtr WaterStart;
    TemplatePtr MagnesPsymbol;

    // Where the group objects and the plants go.
    engine::GameObject* BricksParent = nullptr;
    engine::GameObject* RoadsParent = nullptr;
    engine::GameObject* WaterParent = nullptr;
    engine::GameObject* flowersParent = nullptr;

    // The group materials: bricks, road pieces, water.
    std::shared_ptr<engine::Material> MobileWall;
    std::shared_ptr<engine::Material> MobileBlock;
    std::shared_ptr<engine::Material> MobileWater;

    // The plant catalogue (list numbers 0 and 1, then 2 to 5).
    std::vector<PlantTemplate> listOfdraw;
    std::vector<PlantTemplate> listOfdrawC_2;
    std::vector<PlantTemplate> listOfdrawC_3;
    std::vector<PlantTemplate> listOfdrawC_4;
    std::vector<PlantTemplate> listOfdrawC_5;
    float flowerOffsetf = -0.2f;  // plants stand this far below their cell's floor

    // What the last start did and how long it took (wall clock).
    LevelStartResult startResult;
    double startMilliseconds = 0.0;

    const std::shared_ptr<Tower>& tower() const { return tower_; }
    void setTower(std::shared_ptr<Tower> tower) { tower_ = std::move(tower); }

    void start() override;
    void update() override;
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;

    // --- level start ------------------------------------------------------
    // Builds the catalogue from the engine's assets (the lists start empty).
    void setLists();
    void setLists(engine::AssetRegistry& assets);
    // Places "Prefabs/Hero" on the hero's cell; it becomes the tower's heroObject.
    void locateHeroObject();
    // Follows the hero with the wanted floor window and draws what enters it;
    // floor groups the view left a while ago are released.
    void checkPosition();
    // Switches the intro music's object off once the level is built.
    void FullLevelOnEnabled();

    // --- floor drawing ----------------------------------------------------
    // Draws floors minY (included) to maxY (excluded), clamped to the tower.
    void DrawFloors(int minY, int maxY);
    // Draws the floors of `part` that are not placed yet; a machine on the
    // first or last floor of `edges` is drawn whole.
    void drawUnplaced(FloorRange part, FloorRange edges);

    // --- releasing what the view left ------------------------------------
    // Whether floor j's cells are placed (released floors are not).
    bool floorPlaced(std::int32_t j) const;
    // The floor groups with anything placed now (merged objects, or a
    // machine's cell placed for its machine alone).
    std::size_t liveGroupCount() const { return liveGroups_.size(); }
    // Releases group g now: its merged objects and its floors' plain cells
    // (what checkPosition does to a group the view left a while ago).
    void releaseGroup(int g);
    // Draws one cell once: its own pieces, plants and markers.
    void drawField(int y, int x, int z);
    // The template of a grouped piece's name; Cube for any other.
    TemplatePtr switchGameObject(const std::string& name) const;

    // --- decoration -------------------------------------------------------
    // Places entry nr of list `matrix` at cell c under flowersParent; a
    // choice naming no entry places the first flower. Null when nothing
    // could be placed.
    engine::GameObject* instanitateDecor(int matrix, int nr, const Coordinates& c);

private:
    void handSoundsToMain(Main& main) const;
    void measureCamera(Main& main) const;
    void reportStartProblems() const;
    // Brings back group g if it exists (reactivating it); false when it must be built.
    bool reuseGroup(Main& main, int g);
    void buildGroup(Main& main, int g);
    engine::GameObject* makeGroupObject(const std::string& name, engine::GameObject* parent, float base);
    TemplatePtr groupTemplate(GroupTemplate shape) const;
    // The cell's own pieces, plants and markers (drawField's body).
    void placeCellPieces(Field& field, const Coordinates& c);
    const std::vector<PlantTemplate>& plantList(int list) const;
    // "Prefabs/" + name from the engine's assets (cached); null when missing.
    const engine::GameObject* prefab(const std::string& name);
    engine::GameObject* placePrefab(const std::string& name, engine::GameObject* parent, const engine::Vec3& at,
                                    const engine::Quat& turn = engine::Quat(1, 0, 0, 0));
    void reportMissing(const std::string& name);
    // The window's move: new floors placed, edge machines drawn whole, groups
    // coming back into view rebuilt, groups long out of view released.
    void followWindow(Main& main, FloorRange wanted);
    void rebuildReturningGroups(Main& main, FloorRange wanted);
    void releaseGroupsLongOutOfView(Main& main, FloorRange wanted);
    void releaseCell(const Coordinates& c, FloorRange window);
    void restoreMachineCells(FloorRange wanted);

    std::shared_ptr<Tower> tower_;
    DecorationCatalogue catalogue_;  // the same catalogue by name, for decoding
    std::map<std::string, TemplatePtr> prefabs_;
    std::set<std::string> missing_;  // templates already reported missing

    // What is placed now: the level builder's own record, beside the drawn
    // range of the game state (which keeps the level start's values).
    std::vector<bool> placedFloors_;
    FloorRange lastWindow_{-1, -1};
    std::unordered_map<std::size_t, FloorRange> machineSpans_;
    // Released cells of machines, filed on each floor their machine is drawn
    // over: the window meeting any of them places the cell again.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> releasedMachineCells_;
    // The objects placed for a cell (by cell index), released with its floor.
    std::unordered_map<std::size_t, std::vector<SceneHandle>> cellObjects_;
    std::vector<SceneHandle>* placing_ = nullptr;  // the cell being drawn records here
    // Groups with anything placed and the game time each was last seen in
    // view; groups whose merged objects were released.
    std::map<int, double> liveGroups_;
    std::set<int> releasedGroups_;
};

}  // namespace game
