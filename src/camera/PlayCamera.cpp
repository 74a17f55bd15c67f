// The play scene's camera objects (see the header).
#include "camera/PlayCamera.h"

#include "camera/BackgroundPictures.h"
#include "camera/BackgroundPlacement.h"
#include "camera/CameraRotate.h"
#include "camera/CameraSize.h"
#include "camera/FitImageToScrean.h"
#include "camera/PinchZoom.h"
#include "camera/SetFPS.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"

#include <cmath>

namespace game {

// Builds the play scene's camera object with its behaviours, and under it the holder of the
// background pictures. playCameraRotation supplies the tilt. addPlayCamera creates the camera
// first because the holder needs it as parent, then has the pictures made and hands them to the
// component that switches them.
engine::Quat playCameraRotation() {
    // Horizontally towards negative x and positive z, 45 degrees down.
    const float down = -std::sqrt(2.0f);
    // The horizontal part (-1, 1) has length sqrt(2), so an equal drop makes the angle exactly 45
    // degrees; changing one without the other alters the tilt.
    return engine::lookRotation(engine::Vec3(-1.0f, down, 1.0f), engine::kUp);
}

engine::GameObject* addPlayCamera(engine::SceneBuild& build) {
    engine::GameObject* cameraObject = build.createObject(PlayCameraName);
    cameraObject->transform().setLocalPosition(engine::Vec3(0.0f));
    cameraObject->transform().setLocalRotation(playCameraRotation());
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->setMain(true);
    camera->clearColor = PlayCameraClearColor;
    // CameraSize and PinchZoom look for a camera on their own object first, so here they act on
    // this one.
    cameraObject->addComponent<CameraSize>();
    cameraObject->addComponent<CameraRotate>();
    cameraObject->addComponent<PinchZoom>();
    cameraObject->addComponent<setFPS>();

    engine::GameObject* holder = build.createObject(BackgroundHolderName, cameraObject);
    holder->setLayer(engine::layers::kIgnoreRaycast);
    holder->addComponent<BackgroundPlacement>();
    const BackgroundPictures pictures = addBackgroundPictures(build, holder);
    auto* backgrounds = holder->addComponent<fitImageToScrean>();
    // All six pointers need setting: fitImageToScrean passes over a null one silently, and that
    // picture would then never be switched.
    backgrounds->tloA = pictures.tloA;
    backgrounds->tloB = pictures.tloB;
    backgrounds->tloC = pictures.tloC;
    backgrounds->tloHA = pictures.tloHA;
    backgrounds->tloHB = pictures.tloHB;
    backgrounds->tloHC = pictures.tloHC;
    return cameraObject;
}

}  // namespace game
