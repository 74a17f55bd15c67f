// A headless play scene with the real level builder: a headless engine with
// its data folder in a scratch directory, the game's assets with the cell
// components on their templates, the controller made from its template,
// a main camera of 80 pixels per world unit on a 1080 x 1920 screen, and the
// scene built by addLevelBuilder. Tests give the controller a hand-made or
// requested tower before the scene opens, then read the placed objects.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "assets/GameAssets.h"
#include "construction/CellComponents.h"
#include "construction/DrawTower.h"
#include "construction/LevelBuilderScene.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "persistence/SaveFiles.h"
#include "play/Main.h"

namespace game::testing {

constexpr int PlaySceneNumber = 2;
constexpr float CameraSize = 12.0f;  // 1920 / (2 x 12) = 80 pixels per unit

inline std::string scratchFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tower-level-builder" /
                                      (std::string(info->test_suite_name()) + "-" + info->name() + "-" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline engine::HeadlessOptions screenOf(const std::string& folder) {
    engine::HeadlessOptions options;
    options.screen = engine::fullScreenMetrics(1080, 1920);
    options.dataFolder = folder;
    return options;
}

class LevelScene {
public:
    explicit LevelScene(const std::string& folder, bool withCamera = true)
        : folder_(folder), backend(screenOf(folder)), engine(&backend) {
        engine.init();
        engine::PlatformOptions platform;
        platform.dataFolder = folder;
        engine::Platform::install(engine, platform);
        registerGameAssets(engine.assets());
        addCellComponents(engine.assets());
        Main::registerTemplate(engine.assets());
        main = Main::LoadMain(engine);
        engine.scenes().registerScene(PlaySceneNumber,
                                      engine::SceneDefinition{"Play", {[withCamera](engine::SceneBuild& build) {
                                                                  addLevelBuilder(build);
                                                                  if (withCamera) addCamera(build);
                                                              }}});
    }

    static void addCamera(engine::SceneBuild& build) {
        engine::GameObject* object = build.createObject("Main Camera");
        object->transform().setLocalPosition(engine::Vec3(0.0f, 0.0f, 50.0f));
        object->addComponent<engine::Camera>()->setOrthographicSize(CameraSize);
    }

    // Loads the play scene; its components start in the same frame.
    void open() {
        engine.scenes().loadScene(PlaySceneNumber);
        frame();
    }
    void frame(std::uint64_t count = 1) { backend.step(engine, count); }

    SaveFolder saveFolder() const { return SaveFolder{folder_}; }
    engine::World& world() { return engine.world(); }
    engine::GameObject& builderObject() { return *world().findByName("DrawTower"); }
    DrawTower& builder() { return *builderObject().getComponent<DrawTower>(); }
    Tower& tower() { return *main->tower; }
    engine::GameObject* object(SceneHandle handle) { return sceneObject(&engine, handle); }
    Field& cell(std::int32_t y, std::int32_t x, std::int32_t z) { return tower().TowerMatrix(y, x, z); }
    engine::Vec3 at(std::int32_t y, std::int32_t x, std::int32_t z) {
        const GameVector v = tower().toGameVector(Coordinates(y, x, z));
        return engine::Vec3(v.x, v.y, v.z);
    }

    // Every object under `root` (inactive ones too), depth first.
    static void walk(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit) {
        visit(root);
        for (const auto& child : root.children()) walk(*child, visit);
    }
    void walkWorld(const std::function<void(engine::GameObject&)>& visit) {
        for (const auto& root : world().roots()) walk(*root, visit);
    }

    // The placed objects whose own cell component names this cell.
    std::vector<engine::GameObject*> objectsOfCell(std::int32_t y, std::int32_t x, std::int32_t z) {
        std::vector<engine::GameObject*> out;
        walkWorld([&](engine::GameObject& o) {
            const YXZ* c = o.getComponent<YXZ>();
            if (c != nullptr && c->y == y && c->x == x && c->z == z && &o != object(tower().heroObject))
                out.push_back(&o);
        });
        return out;
    }

    // The whole scene as text: path, placement, activation, layer,
    // components and cells of every object, in tree order (ids left out).
    std::vector<std::string> snapshot() {
        std::vector<std::string> out;
        std::function<void(engine::GameObject&, const std::string&)> visit = [&](engine::GameObject& o,
                                                                                const std::string& parent) {
            const std::string path = parent + "/" + o.name();
            std::ostringstream s;
            s.setf(std::ios::fixed);
            s.precision(3);
            const engine::Vec3 p = o.transform().position();
            const engine::Quat r = o.transform().rotation();
            s << path << " @" << p.x << "," << p.y << "," << p.z << " q" << r.w << "," << r.x << "," << r.y << ","
              << r.z << (o.activeSelf() ? " on" : " off") << " L" << o.layer();
            for (const auto& c : o.components()) {
                const engine::Component& component = *c;
                s << " " << typeid(component).name();
            }
            if (const YXZ* c = o.getComponent<YXZ>()) s << " cell" << c->y << "," << c->x << "," << c->z;
            out.push_back(s.str());
            for (const auto& child : o.children()) visit(*child, path);
        };
        for (const auto& root : world().roots()) visit(*root, "");
        return out;
    }

private:
    std::string folder_;

public:
    engine::HeadlessBackend backend;
    engine::Engine engine;
    Main* main = nullptr;
};

// A hand-made level of 7 x floors x 7 cells, for the controller to hand to
// the level builder (a tower the controller already holds is played as is).
inline std::shared_ptr<Tower> handLevel(std::int32_t floors) {
    return std::make_shared<Tower>(7, floors, 7, true, true, 2);
}

inline Field& roadCell(Tower& t, std::int32_t y, std::int32_t x, std::int32_t z,
                       std::initializer_list<const char*> pieces = {"flatGround"}) {
    Field& f = t.TowerMatrix(y, x, z);
    f.Road = 1;
    f.isTransit = true;
    f.Number = 5;
    for (const char* name : pieces) f.ObjectsToDraw.emplace_back(name, 0.0f, 0.0f, 0.0f, std::nullopt);
    return f;
}

// The hero file of a player who stands on `hero` in level `level`.
inline void writeHero(const SaveFolder& folder, std::int32_t level, const Coordinates& hero) {
    heroSave record;
    record.hp = shareCopy(hero);
    record.currentLevel = level;
    ASSERT_TRUE(writeHeroFile(folder, record).ok);
}

// Two world points the same to a tenth of a thousandth of a unit.
inline bool near(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b) < 1e-4f; }

}  // namespace game::testing
