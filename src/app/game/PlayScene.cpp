// Building the play scene's own objects: the level builder, the camera,
// the tap selection, the in-game controls, the level-end panel, the music,
// the save notice and a light. Which component starts first (the camera's fit, then the
// level builder, then the orbit camera, the hero and the tap selection) is
// stated by their execution order in play/StartOrder.h; nothing here relies
// on the order of these calls.
#include "app/game/PlayScene.h"

#include "camera/PlayCamera.h"
#include "construction/LevelBuilderScene.h"
#include "engine/Camera.h"
#include "play/ControlPanel.h"
#include "play/SelectCube.h"
#include "ui/GameEndPanelScene.h"
#include "play/MachineNaps.h"
#include "ui/MusicScene.h"
#include "ui/SaveNotice.h"

namespace game {

namespace {

void makeSun(engine::SceneBuild& build) {
    engine::GameObject* object = build.createObject("Directional Light");
    object->transform().setLocalRotation(engine::lookRotation(glm::normalize(engine::Vec3(0.35f, -1.0f, -0.55f))));
    auto* light = object->addComponent<engine::DirectionalLight>();
    light->intensity = 0.8f;
    light->ambient = engine::Vec3(0.45f);
}

}  // namespace

// One step per part: a background load builds one a frame, so the loading
// screen's percentage moves.
engine::SceneDefinition playScene() {
    return engine::SceneDefinition{"Play",
                                   {[](engine::SceneBuild& build) {
                                        addLevelBuilder(build);
                                        addMachineAlarm(build);
                                    },
                                    [](engine::SceneBuild& build) { addPlayCamera(build); },
                                    [](engine::SceneBuild& build) { addTapSelection(build); },
                                    [](engine::SceneBuild& build) { addControlPanel(build); },
                                    [](engine::SceneBuild& build) { addGameEndPanel(build); },
                                    [](engine::SceneBuild& build) { addMusic(build); },
                                    [](engine::SceneBuild& build) { addSaveNotice(build); }, makeSun}};
}

}  // namespace game
