// The level builder as the hero climbs a tall tower, in the game as `tower`
// starts it: a standing window costs no culling and places nothing, the
// objects in the world follow the floors in view however far the hero
// climbed, and a floor group the view left a while ago is released and,
// when the hero comes back, placed again exactly as it was.
#include "app/game/GameSetup.h"
#include "construction/Decoration.h"
#include "construction/DrawTower.h"
#include "construction/FloorPlan.h"
#include "construction/LevelStart.h"
#include "construction/PieceCulling.h"
#include "construction/YXZ.h"
#include "engine/Engine.h"
#include "engine/RenderList.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshComponents.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/Elevator.h"
#include "play/HorizontalPlatform.h"
#include "play/Magnes.h"
#include "play/Zapadnia.h"
#include "play/Main.h"
#include "play/MainSaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::Main;

constexpr int Level = 400;
// Past the builder's release delay, in frames of 1/60 s.
constexpr std::uint64_t LongerThanTheReleaseDelay = std::uint64_t(game::GroupReleaseDelaySeconds * 60.0) + 60;

// The level as `towerctl new-level --level 400 --seed 1` writes it, with the
// hero on a road cell of `heroFloor` when one is given.
std::string levelFolder(const std::string& name, std::optional<int> heroFloor = std::nullopt) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("floor_window_" + std::to_string(getpid()) + "_" + test->name() + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    game::RandomSourceScope random{std::make_unique<game::Pcg32Random>(1)};
    game::MainState main;
    const game::SaveFolder saves(folder.string());
    const game::LevelStartResult started = game::startLevelAnew(main, saves, game::setLists(), Level);
    EXPECT_TRUE(started.saves.ok);
    if (heroFloor) {
        const game::Tower& t = *main.tower;
        bool placed = false;
        for (std::int32_t x = 0; x < t.X && !placed; ++x)
            for (std::int32_t z = 0; z < t.Z && !placed; ++z) {
                const game::Field& f = t.at(game::Coordinates(*heroFloor, x, z));
                placed = f.isTransit && !f.ElevatorPanel && !f.HorizontalPanel && !f.SpecialFunction.isStairs;
                if (placed) main.tower->heroPosition = game::shareCopy(game::Coordinates(*heroFloor, x, z));
            }
        EXPECT_TRUE(placed) << "a road cell on floor " << *heroFloor;
        EXPECT_TRUE(game::saveHeroLocalization(main, saves).ok);
    }
    return folder.string();
}

engine::HeadlessOptions optionsIn(const std::string& folder) {
    engine::HeadlessOptions options;
    options.dataFolder = folder;
    return options;
}

// The game as `tower --scene play` starts it on a folder, standing.
class Game {
public:
    explicit Game(const std::string& folder) : backend{optionsIn(folder)}, engine{&backend} {
        game::setUpGame(engine, game::playStart());
        engine.init();
        frames(120);
    }

    void frames(std::uint64_t n) { backend.step(engine, n); }

    engine::GameObject& hero() {
        engine::GameObject* object = game::sceneObject(&engine, Main::immortal->tower->heroObject);
        EXPECT_NE(object, nullptr);
        return *object;
    }

    game::DrawTower* builder() {
        for (const auto& root : engine.world().roots())
            if (game::DrawTower* found = root->getComponentInChildren<game::DrawTower>(true)) return found;
        return nullptr;
    }

    // Carries the hero floor by floor, as a cabin would, a few frames a floor.
    void carryHeroTo(int floor) {
        engine::Vec3 at = hero().transform().position();
        const float step = float(floor) > at.y ? 1.0f : -1.0f;
        while ((step > 0.0f && at.y < float(floor)) || (step < 0.0f && at.y > float(floor))) {
            at.y = std::abs(float(floor) - at.y) < 1.0f ? float(floor) : at.y + step;
            hero().transform().setPosition(at);
            frames(2);
        }
    }

    engine::HeadlessBackend backend;
    engine::Engine engine;
};

class ClimbingHero : public ::testing::Test, public Game {
protected:
    ClimbingHero() : Game(levelFolder("")) {}

    void SetUp() override {
        ASSERT_NE(Main::immortal, nullptr);
        ASSERT_EQ(Main::immortal->currentLevel, Level);
        ASSERT_NE(builder(), nullptr);
    }
};

// Every object of the world, depth first.
template <class Visit>
void forEachObject(const engine::World& world, Visit visit) {
    std::vector<const engine::GameObject*> todo;
    for (const auto& root : world.roots()) todo.push_back(root.get());
    while (!todo.empty()) {
        const engine::GameObject* object = todo.back();
        todo.pop_back();
        for (const auto& child : object->children()) todo.push_back(child.get());
        visit(object);
    }
}

// Cabins keep their objects wherever the view is (their place and ride are
// the cabin's own state, not the tower's): they are left out below.
bool partOfACabin(const engine::GameObject& object) { return object.getComponentInParent<game::Elevator>() != nullptr; }

// What the scene shows of floors [lo, hi): every placed object of a cell
// there (name, place, whether active and drawn, its children's names),
// sorted; with `keptAside`, the cells of that tower that are never released
// (a cabin's, a trapdoor's, a magnet's, the start and the end) are left out.
std::vector<std::string> placedOnFloors(const engine::World& world, int lo, int hi,
                                        const game::Tower* keptAside = nullptr) {
    std::vector<std::string> out;
    forEachObject(world, [&](const engine::GameObject* object) {
        const game::YXZ* cell = object->getComponent<game::YXZ>();
        if (cell == nullptr || cell->NeverDesapear || cell->y < lo || cell->y >= hi || partOfACabin(*object)) return;
        if (keptAside != nullptr && keptAside->contains(game::Coordinates(cell->y, cell->x, cell->z)) &&
            !game::releasableCell(keptAside->at(game::Coordinates(cell->y, cell->x, cell->z))))
            return;
        const engine::Vec3 p = object->transform().position();
        const auto* drawer = object->getComponent<engine::MeshRenderer>();
        char line[256];
        std::snprintf(line, sizeof line, "%s at %.3f %.3f %.3f active %d drawn %d:", object->name().c_str(), p.x, p.y,
                      p.z, int(object->activeSelf()), int(drawer != nullptr && drawer->enabled()));
        std::string entry = line;
        for (const auto& child : object->children()) entry += " " + child->name();
        out.push_back(entry);
    });
    std::sort(out.begin(), out.end());
    return out;
}

struct MeshCopy {
    std::vector<engine::Vec3> vertices, normals;
    std::vector<engine::Vec4> colors;
    std::vector<std::vector<std::uint32_t>> indices;
    bool operator==(const MeshCopy&) const = default;
};

MeshCopy meshOf(engine::Engine& engine, const game::CombinePack& pack, int group) {
    MeshCopy copy;
    auto it = pack.find(group);
    if (it == pack.end()) return copy;
    const engine::GameObject* object = game::sceneObject(&engine, it->second);
    const auto* holder = object != nullptr ? object->getComponent<engine::MeshFilter>() : nullptr;
    if (holder == nullptr || !holder->sharedMesh()) return copy;
    const engine::Mesh& mesh = *holder->sharedMesh();
    copy.vertices = mesh.vertices();
    copy.normals = mesh.normals();
    copy.colors = mesh.colors();
    for (std::size_t s = 0; s < mesh.subMeshCount(); ++s) copy.indices.push_back(mesh.indices(s));
    return copy;
}

TEST_F(ClimbingHero, AGroupTheViewLeftIsReleasedAndPlacedAgainAsItWasWhenTheHeroComesBack) {
    Main& main = *Main::immortal;
    const int start = int(hero().transform().position().y + 0.5f);
    const int group = start / main.combineMultiplication, base = group * main.combineMultiplication;
    ASSERT_GE(start, 100) << "the level starts high in the tower";
    const std::vector<std::string> before = placedOnFloors(engine.world(), base, base + main.combineMultiplication);
    const MeshCopy bricks = meshOf(engine, main.combinePack, group),
                   roads = meshOf(engine, main.combinePackRoad, group),
                   water = meshOf(engine, main.combinePackWater, group);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(bricks.vertices.empty()) << "the hero's group stands merged";

    carryHeroTo(start - 80);
    frames(LongerThanTheReleaseDelay);
    carryHeroTo(start - 81);  // the window moves: what it left long ago goes
    EXPECT_FALSE(builder()->floorPlaced(start));
    EXPECT_EQ(main.combinePack.count(group), 0u) << "the group's merged objects are released";
    const std::vector<std::string> away = placedOnFloors(engine.world(), base, base + main.combineMultiplication);
    EXPECT_LT(away.size(), before.size() / 2) << "only cells with a machine, the start or a range marker stay";

    carryHeroTo(start);
    frames(10);  // placed, then merged on the next frame
    EXPECT_TRUE(builder()->floorPlaced(start));
    EXPECT_EQ(placedOnFloors(engine.world(), base, base + main.combineMultiplication), before);
    EXPECT_TRUE(meshOf(engine, main.combinePack, group) == bricks);
    EXPECT_TRUE(meshOf(engine, main.combinePackRoad, group) == roads);
    EXPECT_TRUE(meshOf(engine, main.combinePackWater, group) == water);
}

// What one standing frame holds and does: pieces judged by the culling,
// objects placed for the cells that can be released, floor groups built,
// components tested for start and updated, and drawers the render list visited.
struct FrameFigures {
    std::size_t judged = 0, objects = 0, liveGroups = 0, startChecks = 0, updateCalls = 0, drawersVisited = 0;
    std::size_t machines = 0;  // the awake cabins', magnets', trapdoors' and platforms' components
};

std::size_t machineComponents(const engine::World& world) {
    std::size_t count = 0;
    forEachObject(world, [&](const engine::GameObject* object) {
        if (!object->activeInHierarchy()) return;
        // A sleeping cabin is switched off: out of the update pass.
        const auto awake = [](const engine::Component* c) { return std::size_t(c != nullptr && c->enabled()); };
        count += awake(object->getComponent<game::Elevator>()) + awake(object->getComponent<game::Magnes>()) +
                 awake(object->getComponent<game::Zapadnia>()) +
                 awake(object->getComponent<game::HorizontalPlatform>());
    });
    return count;
}

FrameFigures standingFigures(engine::Engine& engine, game::DrawTower& builder) {
    FrameFigures f;
    f.judged = game::PieceCulling::of(engine)->judgedLastTime();
    f.objects = placedOnFloors(engine.world(), 0, Level, Main::immortal->tower.get()).size();
    f.liveGroups = builder.liveGroupCount();
    const engine::FrameWork& work = engine.world().lastFrameWork();
    f.startChecks = work.startChecks;
    f.updateCalls = work.updateCalls;
    f.drawersVisited = engine.renderList().drawersVisited;
    f.machines = machineComponents(engine.world());
    return f;
}

// The same floor's view in a game that started there, with nothing built before.
FrameFigures freshStartOn(int floor) {
    Game fresh(levelFolder("_fresh" + std::to_string(floor), floor));
    fresh.frames(120);
    EXPECT_NEAR(fresh.hero().transform().position().y, float(floor), 1.0f);
    EXPECT_NE(fresh.builder(), nullptr);
    return fresh.builder() != nullptr ? standingFigures(fresh.engine, *fresh.builder()) : FrameFigures{};
}

TEST(FloorWindow, AStandingFrameCostsWhatTheViewHoldsHoweverFarTheHeroClimbed) {
    const int floors[] = {300, 50, 0};
    std::vector<FrameFigures> fresh;
    for (const int floor : floors) fresh.push_back(freshStartOn(floor));  // one game at a time

    Game climbing(levelFolder(""));
    ASSERT_NE(climbing.builder(), nullptr);
    // The level starts near the top: the hero goes down through the tower.
    for (std::size_t i = 0; i < std::size(floors); ++i) {
        const int floor = floors[i];
        climbing.carryHeroTo(floor);
        climbing.frames(LongerThanTheReleaseDelay);
        climbing.carryHeroTo(floor + 1);  // a window move releases what is long gone
        climbing.carryHeroTo(floor);
        climbing.frames(30);
        const FrameFigures climbed = standingFigures(climbing.engine, *climbing.builder());
        EXPECT_EQ(climbed.judged, 0u) << "a standing window judges nothing";
        // Besides what a game started there holds, at most the one group of
        // margin on each side that the culling keeps drawn.
        EXPECT_LE(climbed.liveGroups, fresh[i].liveGroups + 2) << "floor " << floor;
        EXPECT_LE(double(climbed.objects), 2.0 * double(fresh[i].objects))
            << "floor " << floor << ": " << fresh[i].objects << " objects in a game started there";
        // The machines met on the way keep running (a cabin's ride is its
        // own); nothing else built since the start is looked at.
        EXPECT_LE(double(climbed.updateCalls - climbed.machines), 1.5 * double(fresh[i].updateCalls - fresh[i].machines))
            << "floor " << floor << ": " << fresh[i].updateCalls << " in a game started there";
        EXPECT_LE(climbed.startChecks, fresh[i].startChecks + 10) << "floor " << floor;
        EXPECT_LE(double(climbed.drawersVisited), 2.0 * double(fresh[i].drawersVisited))
            << "floor " << floor << ": " << fresh[i].drawersVisited << " in a game started there";
    }
}

}  // namespace
