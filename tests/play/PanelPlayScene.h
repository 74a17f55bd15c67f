// The play scene the in-game controls' scene tests share: the level builder,
// a fixed orthographic camera (no orbit, so taps land where a test aims) and
// the control panel, answered through `panelObject` when the scene is built.
#pragma once

#include "construction/LevelBuilderScene.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "play/ControlPanel.h"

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

}  // namespace testsupport
