// The level builder's start sequence and its per-frame window check (see
// the header); floor drawing and decoration placing have their own files.
#include "construction/DrawTower.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "assets/PieceTemplates.h"
#include "construction/BareCopies.h"
#include "construction/FloorPlan.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {
namespace {

// An object the clone map holds no copy for keeps its original pointer, so a field that points
// outside the cloned objects still works.
engine::GameObject* remapped(const engine::CloneMap& map, engine::GameObject* object) {
    engine::GameObject* copy = map.map(object);
    return copy != nullptr ? copy : object;
}

}  // namespace

int DrawTower::executionOrder() const { return start_order::LevelStart; }

void DrawTower::remapReferences(const engine::CloneMap& map) {
    // Only the raw object pointers are remapped. The templates and materials are shared pointers
    // and are left as they are.
    for (engine::GameObject** field : {&CaveMusic, &ActivateFlower, &EndFlower, &LaserSound, &LaserSoundBack,
                                       &MagnesSound, &ElecvatorSound, &HeroSound, &BricksParent, &RoadsParent,
                                       &WaterParent, &flowersParent})
        *field = remapped(map, *field);
}

void DrawTower::start() {
    const auto began = std::chrono::steady_clock::now();
    Main* main = Main::immortal;
    if (main == nullptr || world() == nullptr) {
        std::cerr << "level builder: no game controller, nothing is built\n";
        return;
    }
    handSoundsToMain(*main);
    setLists();
    // The steps below depend on this one: tower_ is taken from the controller only after the level
    // start has run, and the hero, camera and floor steps all need it.
    startResult = startLevel(*main, main->saveFolder(), catalogue_);
    // Problems are only written out; the start goes on with whatever tower the controller now
    // holds.
    reportStartProblems();
    if (!startResult.loaded && !startResult.generated) {
        // The controller's own tower, taken over from a scene that is gone:
        // its cells still name that scene's objects.
        forgetSceneObjects(*main->tower);
        // With the three group maps empty, reuseGroup finds no entry and DrawFloors builds the
        // groups anew in this scene.
        main->combinePack = {};
        main->combinePackRoad = {};
        main->combinePackWater = {};
    }
    tower_ = main->tower;
    locateHeroObject();
    measureCamera(*main);
    // The same fallback as in locateHeroObject, so the first floors are drawn around the cell the
    // hero was placed on.
    const std::int32_t heroFloor = tower_->heroPosition ? tower_->heroPosition->Y : tower_->Start.Y;
    const FloorRange range = startFloorRange(heroFloor, main->combineMultiplication, tower_->Y);
    // Both ranges start equal. Later checkPosition moves only the newRange pair, and followWindow
    // measures the window against the drawed pair.
    main->drawedMinY = main->newRangeDrawedMinY = range.minY;
    main->drawedMaxY = main->newRangeDrawedMaxY = range.maxY;
    // The lower bound of 0 keeps a negative height from turning into a huge unsigned size. The
    // record must be cleared before DrawFloors, which marks floors in it.
    placedFloors_.assign(std::size_t(std::max(tower_->Y, 0)), false);
    machineSpans_ = machineSpans(*tower_);
    DrawFloors(main->drawedMinY, main->drawedMaxY);
    FullLevelOnEnabled();
    startMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void DrawTower::update() { checkPosition(); }

void DrawTower::handSoundsToMain(Main& main) const {
    main.CaveMusic = handleOf(CaveMusic);
    main.ActivateFlower = handleOf(ActivateFlower);
    main.EndFlower = handleOf(EndFlower);
    main.LaserSound = handleOf(LaserSound);
    main.LaserSoundBack = handleOf(LaserSoundBack);
    main.MagnesSound = handleOf(MagnesSound);
    main.ElecvatorSound = handleOf(ElecvatorSound);
    main.HeroSound = handleOf(HeroSound);
}

void DrawTower::reportStartProblems() const {
    for (const std::string& problem : startResult.problems) std::cerr << "level start: " << problem << '\n';
    for (const std::string& error : startResult.saves.errors) std::cerr << "level start: " << error << '\n';
}

void DrawTower::locateHeroObject() {
    if (!tower_) return;
    Tower& t = *tower_;
    const Coordinates cell = t.heroPosition ? *t.heroPosition : t.Start;
    // placing_ is null here, so the hero is not recorded among a cell's objects and does not go
    // when a floor is released. Without a template the method ends early and heroObject keeps its
    // old value.
    engine::GameObject* hero = placePrefab("Hero", nullptr, toVec3(heroWorldPosition(t)));
    if (hero == nullptr) return;
    t.heroObject = handleOf(hero);
    cellComponentOf(*hero).setCell(cell.Y, cell.X, cell.Z, hero->transform().position());
}

// Pixels per world unit upward on the screen; 0 without a main camera.
void DrawTower::measureCamera(Main& main) const {
    const engine::Camera* camera = world()->mainCamera();
    if (camera == nullptr) {
        main.cuurentSquarScreenHeight = 0.0f;
        return;
    }
    // Two points one unit apart are projected and their screen heights subtracted: 600 and 540
    // give 60 pixels per unit. The absolute value makes the result independent of which way screen
    // y runs.
    const float one = camera->worldToScreen(engine::Vec3(0.0f, 1.0f, 0.0f)).y;
    const float zero = camera->worldToScreen(engine::Vec3(0.0f)).y;
    main.cuurentSquarScreenHeight = std::fabs(one - zero);
}

void DrawTower::checkPosition() {
    Main* main = Main::immortal;
    // Nothing follows the hero until the controller reports its first drawing finished.
    if (main == nullptr || !main->firstDrawEND || !tower_ || engine() == nullptr) return;
    const engine::GameObject* hero = sceneObject(engine(), tower_->heroObject);
    if (hero == nullptr) return;
    const FloorRange wanted = floorWindow(hero->transform().position().y, engine()->screen().height(),
                                          main->cuurentSquarScreenHeight, main->combineMultiplication, tower_->Y);
    // Written before the early return below, because the culling components read this pair from
    // the controller as their window.
    main->newRangeDrawedMinY = wanted.minY;
    main->newRangeDrawedMaxY = wanted.maxY;
    // Only a move of the window places or releases anything: a standing
    // window costs nothing, however much was built before.
    if (wanted == lastWindow_) return;
    lastWindow_ = wanted;
    followWindow(*main, wanted);
}

// The drawn range keeps the start's values: the parts of the window beyond
// it are what each frame asks for, with their edge floors' machines drawn
// whole; what is placed already is skipped, so only floors entering the
// window cost anything.
void DrawTower::followWindow(Main& main, FloorRange wanted) {
    const FloorRange drawn{main.drawedMinY, main.drawedMaxY};
    for (const FloorRange& part : floorsToAdd(drawn, wanted)) {
        // The first argument limits what is placed now, the second keeps the whole part for the
        // machine rule. With part 20 to 40 and a window of 10 to 35, floors 20 to 34 are placed
        // while the edges stay 20 and 39.
        drawUnplaced(FloorRange{std::max(part.minY, wanted.minY), std::min(part.maxY, wanted.maxY)}, part);
        // The upper bound is exclusive, hence the minus one. Going over a placed floor again is
        // harmless: drawField skips cells already drawn and adds only the missing machine cells.
        for (const std::int32_t edge : {part.minY, part.maxY - 1})
            if (floorPlaced(edge))
                for (const Coordinates& c : cellsToDrawOnFloor(*tower_, part, edge)) drawField(c.Y, c.X, c.Z);
    }
    // Start floors released while the hero was away, now back in the window.
    drawUnplaced(FloorRange{std::max(drawn.minY, wanted.minY), std::min(drawn.maxY, wanted.maxY)}, drawn);
    restoreMachineCells(wanted);
    rebuildReturningGroups(main, wanted);
    releaseGroupsLongOutOfView(main, wanted);
}

void DrawTower::FullLevelOnEnabled() {
    Main* main = Main::immortal;
    if (main == nullptr) return;
    // The handle may no longer name a live object, in which case there is nothing to switch off.
    if (engine::GameObject* intro = sceneObject(engine(), main->Intro)) intro->setActive(false);
}

// The returned pointer is not owned by the caller; the cache entry in prefabs_ keeps the template
// alive. A missing name is not cached, so each call asks the assets again, though it is reported
// only once.
const engine::GameObject* DrawTower::prefab(const std::string& name) {
    auto cached = prefabs_.find(name);
    if (cached != prefabs_.end()) return cached->second.get();
    if (engine() == nullptr) return nullptr;
    auto found = engine()->assets().getTemplate(prefabPath(name));
    if (!found) {
        reportMissing(name);
        return nullptr;
    }
    prefabs_[name] = found.asset;
    return found.asset.get();
}

engine::GameObject* DrawTower::placePrefab(const std::string& name, engine::GameObject* parent, const engine::Vec3& at,
                                           const engine::Quat& turn) {
    const engine::GameObject* source = prefab(name);
    if (source == nullptr || world() == nullptr) return nullptr;
    engine::GameObject* placed = world()->instantiate(*source, parent, at, turn);
    // While drawField runs, placing_ points at the current cell's list, so whatever is placed
    // through here is recorded for release with that cell. Outside of it nothing is recorded.
    if (placing_ != nullptr) placing_->push_back(handleOf(placed));
    return placed;
}

void DrawTower::reportMissing(const std::string& name) {
    // The insert succeeds only for a name not seen before, which limits the message to one per
    // template.
    if (missing_.insert(name).second) std::cerr << "level builder: no template " << prefabPath(name) << '\n';
}

}  // namespace game
