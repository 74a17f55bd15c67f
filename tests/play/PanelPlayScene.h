// The play scene the in-game controls' and machines' scene tests share: the
// level builder, a fixed orthographic camera (no orbit, so taps land where a
// test aims) and the control panel, answered through `panelObject` when the
// scene is built; the game's assets and controller it needs; and opening a
// level in it from a hero file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "assets/GameAssets.h"
#include "construction/CellComponents.h"
#include "construction/LevelBuilderScene.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "persistence/SaveFiles.h"
#include "play/ControlPanel.h"
#include "play/Hero.h"
#include "play/MachineComponents.h"
#include "play/Main.h"

namespace testsupport {

inline void registerPanelPlayScene(engine::Engine& engine, int buildNumber, engine::GameObject*& panelObject) {
    engine::GameObject** answer = &panelObject;
    engine.scenes().registerScene(buildNumber, engine::SceneDefinition{"Play", {[answer](engine::SceneBuild& build) {
                                                   game::addLevelBuilder(build);
                                                   engine::GameObject* camera = build.createObject("Camera");
                                                   camera->transform().setLocalPosition(engine::Vec3(0.0f, 0.0f, 50.0f));
                                                   camera->addComponent<engine::Camera>()->setOrthographicSize(12.0f);
                                                   *answer = game::addControlPanel(build);
                                               }}});
}

// The game's assets, the components on its templates and the controller.
inline game::Main* loadGame(engine::Engine& engine) {
    engine::AssetRegistry& assets = engine.assets();
    game::registerGameAssets(assets);
    game::addCellComponents(assets);
    game::addHeroComponents(assets);
    game::addMachineComponents(assets);
    game::Main::registerTemplate(assets);
    return game::Main::LoadMain(engine);
}

// Opens `level` in the play scene from a hero file naming it, with the
// tower from the current random source, and runs the two frames its start
// takes. Without an orbit camera nothing travels to the hero, so moves are
// taken at once.
inline void openLevel(engine::HeadlessBackend& backend, engine::Engine& engine, game::Main& main,
                      const std::string& folder, int sceneNumber, std::int32_t level) {
    game::heroSave record;
    record.hp = game::shareCopy(game::Coordinates(0, 0, 0));
    record.currentLevel = level;
    ASSERT_TRUE(game::writeHeroFile(game::SaveFolder{folder}, record).ok);
    main.reloadLevel = true;
    engine.scenes().loadScene(sceneNumber);
    backend.step(engine, 2);
    ASSERT_TRUE(main.tower);
    ASSERT_EQ(main.tower->Y, level);
    main.LocalizeHero = false;
}

}  // namespace testsupport
