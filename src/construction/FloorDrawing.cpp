// Floor drawing: the group objects of ten floors with their static pieces,
// and each cell's own pieces, plants and markers. Which cells, pieces and
// markers is the floor plan's answer; this file places them.
#include <memory>
#include <string>

#include "assets/PlantCatalogue.h"
#include "construction/BareCopies.h"
#include "construction/CombineMeshes.h"
#include "construction/DrawTower.h"
#include "construction/FloorCulling.h"
#include "construction/FloorPlan.h"
#include "construction/FlowerGrower.h"
#include "construction/PieceNames.h"
#include "construction/YXZ.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshComponents.h"
#include "engine/World.h"
#include "play/Main.h"

namespace game {
namespace {

// The end cell's two plants grow to these sizes at these speeds once it is
// reached (the catalogue's sizes: each plant has a mesh made for them).
const engine::Vec3 EndFlowerGrowth{kEndFlowerGrowth};
constexpr float EndFlowerSpeed = 3.0f;
const engine::Vec3 EndTreeGrowth{kEndTreeGrowth};
constexpr float EndTreeSpeed = 1.0f;

// Accepts null because a plant whose template is missing is never placed. The plant is switched
// off before the grower is added, so size and speed are set while it is still hidden.
void hideAndGrow(engine::GameObject* plant, const engine::Vec3& growth, float speed) {
    if (plant == nullptr) return;
    plant->setActive(false);
    auto* grower = plant->addComponent<FlowerGrower>();
    grower->targetScaleMulti = growth;
    grower->transitionSpeed = speed;
}

// A marker's cell component and those of its direct children name its cell.
void setMarkerCells(engine::GameObject& marker, const Coordinates& c) {
    // The children get the marker's own position, not theirs, so every part of a marker answers
    // with the same cell and point. Children without a cell component are passed over; none is
    // added to them.
    const engine::Vec3 at = marker.transform().position();
    cellComponentOf(marker).setCell(c.Y, c.X, c.Z, at);
    for (const auto& child : marker.children())
        if (YXZ* cell = child->getComponent<YXZ>()) cell->setCell(c.Y, c.X, c.Z, at);
}

// A missing entry or an object that is gone is simply skipped, since reuseGroup decides by the
// brick object alone and the road or water object may be absent.
void setActiveIfPresent(engine::Engine* engine, const CombinePack& pack, int g) {
    auto it = pack.find(g);
    if (it == pack.end()) return;
    if (engine::GameObject* object = sceneObject(engine, it->second)) object->setActive(true);
}

// The merge's tools, the culling and the material on a group object. Its
// mesh collider gets a mesh of its own, empty: it is made before any merge
// and never handed the merged mesh, so taps reach the markers instead.
void equipGroup(engine::GameObject& group, const std::shared_ptr<engine::Material>& material) {
    if (group.getComponent<engine::MeshFilter>() == nullptr) group.addComponent<engine::MeshFilter>();
    auto* drawer = group.getComponent<engine::MeshRenderer>();
    // The renderer has to exist before the culling component starts, because combineDesapear looks
    // it up once in its start and switches drawing through it.
    if (drawer == nullptr) drawer = group.addComponent<engine::MeshRenderer>();
    group.addComponent<combineMeshs>();
    group.addComponent<combineDesapear>();
    drawer->setMaterial(material);
    group.addComponent<engine::MeshCollider>(std::make_shared<engine::Mesh>());
}

}  // namespace

// Cube answers both for its own shape and for a shape whose template was never set. The result is
// still null when Cube itself is unset, so callers must check it.
TemplatePtr DrawTower::groupTemplate(GroupTemplate shape) const {
    TemplatePtr chosen;
    switch (shape) {
        case GroupTemplate::Arrow: chosen = Arrow; break;
        case GroupTemplate::Stairs: chosen = Stairs; break;
        case GroupTemplate::StairsAngular: chosen = StairsAngular; break;
        case GroupTemplate::RewerseStairsAngular: chosen = RewerseStairsAngular; break;
        case GroupTemplate::drabina: chosen = drabina; break;
        case GroupTemplate::MagnesPsymbol: chosen = MagnesPsymbol; break;
        case GroupTemplate::Basen: chosen = Basen; break;
        case GroupTemplate::flatGround: chosen = flatGround; break;
        case GroupTemplate::WaterStart: chosen = WaterStart; break;
        case GroupTemplate::Cube: break;
    }
    return chosen ? chosen : Cube;
}

TemplatePtr DrawTower::switchGameObject(const std::string& name) const { return groupTemplate(switchTemplate(name)); }

// Walks every floor of the range, placed or not, and relies on drawField to skip finished cells.
// drawUnplaced is the variant that leaves placed floors out altogether.
void DrawTower::DrawFloors(int minY, int maxY) {
    Main* main = Main::immortal;
    if (main == nullptr || !tower_ || world() == nullptr) return;
    const FloorRange range = clampToTower(FloorRange{minY, maxY}, tower_->Y);
    // A tower of another height makes the old record meaningless, so all floors count as unplaced
    // again. This also guarantees that the index below stays within the vector.
    if (placedFloors_.size() != std::size_t(std::max(tower_->Y, 0)))
        placedFloors_.assign(std::size_t(std::max(tower_->Y, 0)), false);
    for (std::int32_t j = range.minY; j < range.maxY; ++j) {
        const std::int32_t g = groupOf(j, main->combineMultiplication);
        // The first floor of a group builds its three objects; later floors of the same group find
        // them through combinePack.
        if (!reuseGroup(*main, g)) buildGroup(*main, g);
        for (const Coordinates& c : cellsToDrawOnFloor(*tower_, range, j)) drawField(c.Y, c.X, c.Z);
        placedFloors_[std::size_t(j)] = true;
    }
}

// `part` says which floors to place, `edges` says where machines are completed. With part 20 to 35
// and edges 20 to 40, floor 34 is the last one placed but not an edge, so its cells are chosen as
// for an inner floor.
void DrawTower::drawUnplaced(FloorRange part, FloorRange edges) {
    if (!tower_) return;
    const FloorRange r = clampToTower(part, tower_->Y);
    for (const FloorRange& run : unplacedFloors(r, placedFloors_)) {
        Main* main = Main::immortal;
        if (main == nullptr || world() == nullptr) return;
        for (std::int32_t j = run.minY; j < run.maxY; ++j) {
            const std::int32_t g = groupOf(j, main->combineMultiplication);
            if (!reuseGroup(*main, g)) buildGroup(*main, g);
            for (const Coordinates& c : cellsToDrawOnFloor(*tower_, edges, j)) drawField(c.Y, c.X, c.Z);
            placedFloors_[std::size_t(j)] = true;
        }
    }
}

// Floors below 0 or beyond the record answer false, so callers may pass an edge floor without
// checking it first.
bool DrawTower::floorPlaced(std::int32_t j) const {
    return j >= 0 && std::size_t(j) < placedFloors_.size() && placedFloors_[std::size_t(j)];
}

// The brick object stands for all three objects of the group. False means the caller must build:
// either there is no entry, or the entry names an object that no longer exists.
bool DrawTower::reuseGroup(Main& main, int g) {
    auto brick = main.combinePack.find(g);
    if (brick == main.combinePack.end()) return false;
    engine::GameObject* object = sceneObject(engine(), brick->second);
    if (object == nullptr) return false;  // gone with its scene: build it again
    // Road and water are switched on only together with a brick object that was off; an active
    // brick object is taken to mean the whole group is on.
    if (!object->activeSelf()) {
        object->setActive(true);
        setActiveIfPresent(engine(), main.combinePackRoad, g);
        setActiveIfPresent(engine(), main.combinePackWater, g);
    }
    // A group already counted as live keeps its recorded time; only one not yet counted gets the
    // current game time.
    if (!liveGroups_.count(g)) liveGroups_[g] = engine() != nullptr ? engine()->time().time() : 0.0;
    return true;
}

engine::GameObject* DrawTower::makeGroupObject(const std::string& name, engine::GameObject* parent, float base) {
    engine::GameObject* group = world()->createObject(name, parent);
    group->transform().setPosition(engine::Vec3(0.0f, base, 0.0f));
    return group;
}

void DrawTower::buildGroup(Main& main, int g) {
    const std::int32_t m = main.combineMultiplication;
    const std::int32_t base = groupFloors(g, m, tower_->Y).minY;
    const std::string number = std::to_string(g);
    engine::GameObject* bricks = makeGroupObject("combinePack_Brick_" + number, BricksParent, float(base));
    engine::GameObject* roads = makeGroupObject("combinePack_Road_" + number, RoadsParent, float(base));
    // The piece loop below fills only bricks and roads, so the water object gets no pieces from
    // it.
    engine::GameObject* water = makeGroupObject("combinePack_Water_" + number, WaterParent, float(base));

    // Each piece stands its group's base lower than its cell: the merge keeps
    // world placements and the group object then lifts them to their floors.
    for (const GroupPiece& piece : groupPieces(*tower_, g, m)) {
        const TemplatePtr source = groupTemplate(piece.shape);
        // Null only when neither the shape's own template nor Cube is set; the piece is then left
        // out and the rest of the group is still built.
        if (!source) continue;
        // For a group whose base is 20, a piece on floor 23 is placed at floor 3, and the group
        // object at height 20 makes up the difference.
        const Coordinates lowered(piece.cell.Y - base, piece.cell.X, piece.cell.Z);
        engine::GameObject* copy = world()->instantiate(*source, piece.brick ? bricks : roads,
                                                        toVec3(tower_->toGameVector(lowered)), turnOf(piece.rotation));
        stripToMesh(*copy);
    }

    // The pieces are already children of their group when the merge component is attached. The
    // handles stored next replace any entry left by an object that is gone.
    equipGroup(*bricks, MobileWall);
    main.combinePack[g] = handleOf(bricks);
    equipGroup(*roads, MobileBlock);
    main.combinePackRoad[g] = handleOf(roads);
    equipGroup(*water, MobileWater);
    main.combinePackWater[g] = handleOf(water);
    // The group is now live as of this moment, and erasing it from releasedGroups_ ends its
    // released state; both records must change together.
    liveGroups_[g] = engine() != nullptr ? engine()->time().time() : 0.0;
    releasedGroups_.erase(g);
}

void DrawTower::drawField(int y, int x, int z) {
    if (!tower_ || world() == nullptr) return;
    const Coordinates c(y, x, z);
    if (!tower_->contains(c)) return;
    Field& f = tower_->at(c);
    // Brick cells place nothing of their own, since the group objects carry the static pieces. The
    // isDrawed flag makes repeated calls cheap, which DrawFloors and followWindow rely on when
    // their ranges overlap.
    if (f.SpecialFunction.BRICK || f.isDrawed) return;
    f.isDrawed = true;
    // The lookup creates an empty list when the cell has none. The reference stays valid during
    // placing because an unordered_map does not move its elements when it grows.
    std::vector<SceneHandle>& placed = cellObjects_[cellIndex(*tower_, c)];
    placing_ = &placed;
    placeCellPieces(f, c);
    // Must be cleared before returning, or objects placed later for no cell, such as the hero,
    // would be added to this cell's list and released with it.
    placing_ = nullptr;
    // Keeps the map limited to cells that really have objects.
    if (placed.empty()) cellObjects_.erase(cellIndex(*tower_, c));
}

// Places the pieces first, then the range and hint markers, because the hint may hang under one of
// the pieces. Everything goes to the same point P; pieces differ only in turn and parent.
void DrawTower::placeCellPieces(Field& f, const Coordinates& c) {
    const engine::Vec3 P = toVec3(tower_->toGameVector(c));
    engine::GameObject* builder = gameObject();
    engine::GameObject* parentObject = nullptr;
    engine::GameObject* lastFree = nullptr;
    const bool start = f.SpecialFunction.START;
    const bool end = f.SpecialFunction.END;

    // When the cell places no pieces the loop is skipped, but the marker step after it still runs.
    for (std::size_t i = 0; cellPlacesPieces(f) && i < f.ObjectsToDraw.size(); ++i) {
        const ObjectToDraw piece = f.ObjectsToDraw[i];
        if (!placedOnItsOwn(piece.Name, start || end)) continue;
        // One parent serves the whole cell: the first piece that names a parent creates it, and
        // later pieces use that object even if they name another. If its template is missing, the
        // next piece with a parent tries again.
        if (piece.Parent && parentObject == nullptr) {
            parentObject = placePrefab(*piece.Parent, builder, P);
            if (parentObject != nullptr) {
                YXZ& cell = cellComponentOf(*parentObject);
                cell.setCell(c.Y, c.X, c.Z, P);
                cell.elevatorControl.reset();
                // Only a clickable area carries the stop's control; any other parent is left with
                // none. The default stop also learns which object stands for it in the scene.
                if (*piece.Parent == pieces::ClickableArea) {
                    cell.elevatorControl = f.ElevatorPanel;
                    if (ElevatorStop* home = defaultStop(f.ElevatorPanel))
                        home->ElevatorGameObject = handleOf(parentObject);
                }
            }
        }
        // A piece whose parent could not be placed goes under the builder instead and is then
        // treated as free, so it may carry the hint.
        const bool underParent = piece.Parent && parentObject != nullptr;
        engine::GameObject* placed =
            placePrefab(piece.Name, underParent ? parentObject : builder, P, turnOf(piece.Rotate));
        if (placed == nullptr) continue;
        YXZ& cell = cellComponentOf(*placed);
        cell.setCell(c.Y, c.X, c.Z, P);
        if (piece.Name == pieces::Arrow) cell.horizontalControl = f.HorizontalPanel;
        // Overwritten on each pass, so the last suitable free piece becomes the hint's parent.
        if (!underParent && mayCarryHint(piece.Name)) lastFree = placed;

        // The ground is a child of the piece just placed and so moves and hides with it.
        if (start) placePrefab("StartGround", placed, P);
        if (end) {
            // Each choice is a pair, entry 0 the list number and entry 1 the index within that
            // list. Either plant may come back null, which hideAndGrow accepts.
            engine::GameObject* flower = instanitateDecor(choiceEntry(f.flower, 0), choiceEntry(f.flower, 1), c);
            engine::GameObject* tree = instanitateDecor(choiceEntry(f.flower2, 0), choiceEntry(f.flower2, 1), c);
            f.flowerObject = handleOf(flower);
            f.flowerObject2 = handleOf(tree);
            hideAndGrow(flower, EndFlowerGrowth, EndFlowerSpeed);
            hideAndGrow(tree, EndTreeGrowth, EndTreeSpeed);
            if (Main* main = Main::immortal) main->inGameObjectEnd = handleOf(placePrefab("ENDflatGround", placed, P));
        }
        if (piece.Name == pieces::Zapadnia || piece.Name == pieces::BasenZapadnia)
            if (ElevatorStop* stop = trapdoorStop(*tower_, f)) stop->zapadnia = handleOf(placed);
        if (piece.Name == pieces::Magnes) f.magnes = handleOf(placed);
        if (piece.Name == pieces::Gift || piece.Name == pieces::GiftSpecial) {
            // The plant waits hidden while the gift is shown. Both handles are kept in the field
            // so that the two can be swapped later.
            engine::GameObject* plant = instanitateDecor(choiceEntry(f.flower, 0), choiceEntry(f.flower, 1), c);
            if (plant != nullptr) plant->setActive(false);
            f.flowerObject = handleOf(plant);
            f.gift = handleOf(placed);
            // A visit recorded in either list is enough: the plant is shown and the gift hidden at
            // once, so a level taken up again looks as it was left. A match in both lists only
            // repeats the same switch.
            for (const std::vector<TopPoint>* points : {&tower_->topTargetPoints, &tower_->topSpecialPoints})
                if (firstPointHereVisited(*points, c)) {
                    if (plant != nullptr) plant->setActive(true);
                    placed->setActive(false);
                }
        }
    }

    if (!getsMarkers(f)) return;
    const MarkerChoice range = rangeMarkerFor(*tower_, c);
    const std::optional<Vector3s> ladder = ladderTurn(f);
    // The ladder's turn is used only if the chosen marker asks for it and the cell has a ladder;
    // otherwise the marker stands unturned.
    const engine::Quat turn = range.turnedLikeLadder && ladder ? turnOf(*ladder) : engine::Quat(1, 0, 0, 0);
    if (engine::GameObject* marker = placePrefab(std::string(range.name), builder, P, turn)) {
        setMarkerCells(*marker, c);
        // Markers start switched off and are reached later through the handle in the field, which
        // is why their cells are set now. A marker without a template leaves the field's handle
        // unchanged.
        marker->setActive(false);
        f.range = handleOf(marker);
    }
    // Hanging the hint under the last free piece makes it follow that piece if it moves; without
    // one it goes under the builder.
    if (engine::GameObject* hint = placePrefab(std::string(hintMarkerFor(f)), lastFree ? lastFree : builder, P)) {
        setMarkerCells(*hint, c);
        hint->setActive(false);
        f.hint = handleOf(hint);
    }
}

}  // namespace game
