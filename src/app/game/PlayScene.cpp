// Building the play scene's own objects. Which component starts first (the
// camera's fit, then the level builder, then the orbit camera, the hero and
// the tap selection) is stated by their execution order in
// play/StartOrder.h; nothing here relies on the order of these calls.
#include "app/game/PlayScene.h"

#include "camera/PlayCamera.h"
#include "construction/LevelBuilderScene.h"
#include "engine/Camera.h"
#include "play/ControlPanel.h"
#include "play/SelectCube.h"

namespace game {

namespace {

void makeSun(engine::SceneBuild& build) {
    engine::GameObject* object = build.createObject("Directional Light");
    object->transform().setLocalRotation(engine::lookRotation(glm::normalize(engine::Vec3(0.35f, -1.0f, -0.55f))));
    auto* light = object->addComponent<engine::DirectionalLight>();
    light->intensity = 0.8f;
    light->ambient = engine::Vec3(0.45f);
}

void buildPlayScene(engine::SceneBuild& build) {
    addLevelBuilder(build);
    addPlayCamera(build);
    addTapSelection(build);
    addControlPanel(build);
    makeSun(build);
}

}  // namespace

engine::SceneDefinition playScene() { return engine::SceneDefinition{"Play", {buildPlayScene}}; }

}  // namespace game
