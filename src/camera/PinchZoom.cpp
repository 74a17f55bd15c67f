// Pinch and wheel zoom (see the header).
#include "camera/PinchZoom.h"

#include "camera/ZoomStep.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {

// Turns a frame's touch or wheel input into one change of the camera's orthographic size. update
// picks the source and gets an increment; zoom passes it to zoomStep with the current size and the
// controller's two reference sizes, then applies the answer. Those sizes come from the view fit,
// and while both are zero no step changes anything.
int PinchZoom::executionOrder() const { return start_order::OrbitCamera; }

engine::Camera* PinchZoom::camera() const {
    if (auto* own = gameObject()->getComponent<engine::Camera>()) return own;
    return world() != nullptr ? world()->mainCamera() : nullptr;
}

void PinchZoom::update() {
    const Main* main = Main::immortal;
    if (main == nullptr || main->LocalizeHero || engine() == nullptr) return;
    const engine::Input& input = engine()->input();
    // Exactly two fingers: with one, or with three or more, neither branch runs, and one finger is
    // left to the orbit drag.
    if (input.touchCount() == 2) {
        const engine::Touch a = input.touch(0);
        const engine::Touch b = input.touch(1);
        zoom(pinchIncrement({a.position.x, a.position.y}, {a.deltaPosition.x, a.deltaPosition.y},
                            {b.position.x, b.position.y}, {b.deltaPosition.x, b.deltaPosition.y}));
    } else if (input.touchCount() == 0 && input.scrollDelta() != 0.0f) {
        zoom(wheelIncrement(input.scrollDelta()));
    }
}

void PinchZoom::zoom(float increment) {
    Main* main = Main::immortal;
    engine::Camera* cam = camera();
    if (main == nullptr || cam == nullptr) return;
    const ZoomStep step =
        zoomStep(cam->orthographicSize(), increment, main->ScreanorthographicSize, main->fitScreanorthographicSize);
    if (!step.changes) return;
    cam->setOrthographicSize(step.size);
    // The flag is only raised here, so a step that stops at the whole-tower size leaves it as it
    // was.
    if (step.zoomed) main->zoom = true;
}

}  // namespace game
