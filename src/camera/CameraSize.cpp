// The view fit (see the header).
#include "camera/CameraSize.h"

#include "camera/CameraFit.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {

// Sizes the main camera's view from the tower's footprint and the screen's aspect. start fits once
// and records the screen size; update fits again when that size differs. Both go through
// setCameraorthographicSize, which reads the tower from the shared controller and writes both
// reference sizes back there for the zoom to use. Without a controller or a world neither does
// anything.
int CameraSize::executionOrder() const { return start_order::ScreenFit; }

engine::Camera* CameraSize::camera() const {
    if (auto* own = gameObject()->getComponent<engine::Camera>()) return own;
    return world() != nullptr ? world()->mainCamera() : nullptr;
}

engine::Vec2 CameraSize::screenSize() const {
    const engine::Screen& screen = engine()->screen();
    return engine::Vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

void CameraSize::start() {
    Main* main = Main::immortal;
    if (main == nullptr || world() == nullptr) return;
    main->zoom = false;
    resolution = screenSize();
    setCameraorthographicSize();
}

void CameraSize::update() {
    if (Main::immortal == nullptr || world() == nullptr) return;
    const engine::Vec2 now = screenSize();
    if (now == resolution) return;
    setCameraorthographicSize();
    resolution = now;
}

void CameraSize::setCameraorthographicSize() {
    Main* main = Main::immortal;
    engine::Camera* cam = camera();
    if (main == nullptr || cam == nullptr) return;
    // Until the controller has a tower, kTowerFootprint stands in on both axes, so a fit can be
    // made before a level exists.
    const int towerX = main->tower ? main->tower->X : kTowerFootprint;
    const int towerZ = main->tower ? main->tower->Z : kTowerFootprint;
    const CameraFit fit = cameraFitFor(towerX, towerZ, cam->aspect());
    main->fitScreanorthographicSize = fit.fitScreanorthographicSize;
    cam->setOrthographicSize(fit.ScreanorthographicSize);
    main->ScreanorthographicSize = fit.ScreanorthographicSize;
    // The flag sits in the controller rather than here, so a later fit, such as one after a
    // resize, changes the view size and clip planes but leaves the camera's position alone.
    if (!main->firstCameraSet) {
        cam->gameObject()->transform().setPosition(engine::Vec3(0.0f));
        main->firstCameraSet = true;
    }
    cam->setNearClip(fit.nearClip);
    cam->setFarClip(fit.farClip);
}

}  // namespace game
