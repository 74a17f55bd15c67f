// Fits the main camera's view to the tower and the screen when the play
// scene starts and whenever the screen size changes (which also undoes any
// zoom), and stores the two reference sizes in the controller. The
// arithmetic is CameraFit's; this component only applies it. Must not move
// the camera after its first fit of the application's run.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace game {

class CameraSize : public engine::ComponentOf<CameraSize> {
public:
    engine::Vec2 resolution{0.0f};  // screen width and height at the last fit

    void start() override;
    void update() override;
    int executionOrder() const override;

    void setCameraorthographicSize();

private:
    engine::Camera* camera() const;
    engine::Vec2 screenSize() const;
};

}  // namespace game
