// The view fit (see the header).
#include "camera/CameraSize.h"

#include "camera/CameraFit.h"
#include "camera/PlayFraming.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {

namespace {
// Sizes the camera's orthographic view and clip planes to the tower and screen. Both start and
// update run the fit and then record the screen size, safe area and kept-floor shape it was made
// for; update compares these records with the current values and refits on a difference. Shapes
// are compared with the lowest floor shifted to 0, so floors 3 to 5 equal floors 0 to 2 on the
// same footprint.
KeptFloors shapeOf(KeptFloors kept) {
    kept.highest -= kept.lowest;
    kept.lowest = 0;
    return kept;
}
}  // namespace

int CameraSize::executionOrder() const { return start_order::ScreenFit; }

engine::Camera* CameraSize::camera() const {
    if (auto* own = gameObject()->getComponent<engine::Camera>()) return own;
    return world() != nullptr ? world()->mainCamera() : nullptr;
}

engine::Vec2 CameraSize::screenSize() const {
    const engine::Screen& screen = engine()->screen();
    return engine::Vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

// Dereferences Main::immortal unchecked, so a caller must test it for null first, as update does.
bool CameraSize::fittedForOther() const {
    return !(engine()->screen().safeArea() == safeArea_) || !(shapeOf(keptFloorsOf(*Main::immortal)) == keptShape_);
}

void CameraSize::remember() {
    resolution = screenSize();
    safeArea_ = engine()->screen().safeArea();
    keptShape_ = shapeOf(keptFloorsOf(*Main::immortal));
}

void CameraSize::start() {
    Main* main = Main::immortal;
    if (main == nullptr || world() == nullptr) return;
    main->zoom = false;
    setCameraorthographicSize();
    remember();
}

void CameraSize::update() {
    if (Main::immortal == nullptr || world() == nullptr) return;
    if (screenSize() == resolution && !fittedForOther()) return;
    setCameraorthographicSize();
    remember();
}

void CameraSize::setCameraorthographicSize() {
    Main* main = Main::immortal;
    engine::Camera* cam = camera();
    if (main == nullptr || cam == nullptr) return;
    const int towerX = main->tower ? main->tower->X : kTowerFootprint;
    const int towerZ = main->tower ? main->tower->Z : kTowerFootprint;
    const CameraFit fit = cameraFitFor(towerX, towerZ, cam->aspect());
    main->fitScreanorthographicSize = fit.fitScreanorthographicSize;
    // A screen the framing cannot use (no size yet) keeps the plain fit.
    const Framing framing = playFraming(*engine(), *main, *cam);
    const float size = framing.fits ? framing.viewSize : fit.ScreanorthographicSize;
    cam->setOrthographicSize(size);
    main->ScreanorthographicSize = size;
    if (!main->firstCameraSet) {
        cam->gameObject()->transform().setPosition(engine::Vec3(0.0f));
        main->firstCameraSet = true;
    }
    // The near plane lies as far behind the camera as the far plane lies ahead, so geometry on
    // both sides of its position is drawn. Size 10 with a 5 by 5 footprint clips from -20 to 20.
    const float depth = size + static_cast<float>(towerX + towerZ);
    cam->setNearClip(-depth);
    cam->setFarClip(depth);
}

}  // namespace game
