// The zoom input of the play scene: two fingers spread or pinched, or the
// mouse wheel while no finger is on the screen, each frame turned into one
// zoom step on the main camera's view size. Nothing while the camera
// localises the hero. The step's rule is ZoomStep's. Must not move the
// camera.
#pragma once

#include "engine/Component.h"

namespace engine {
class Camera;
}

namespace game {

class PinchZoom : public engine::ComponentOf<PinchZoom> {
public:
    void update() override;
    int executionOrder() const override;

    // One zoom step: a positive increment zooms in.
    void zoom(float increment);

private:
    engine::Camera* camera() const;
};

}  // namespace game
