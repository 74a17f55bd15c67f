// Fits the main camera's view to the tower and the screen when the play
// scene starts, whenever the screen size or its safe area changes (which
// also undoes any zoom) and when a new tower keeps a different set of floors
// in view, and stores the two reference sizes in the controller: the view
// size of the framing (the floors the player must see whole, clear of the
// in-game controls; also the farthest the zoom goes out and the size the
// view button returns to) and the size at which the footprint's diagonal
// fills the screen's width (what drags and the height limits are measured
// against). The arithmetic is CameraFit's and ViewFraming's; this component
// only applies it. Must not move the camera after its first fit of the
// application's run.
#pragma once

#include "camera/ViewFraming.h"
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
    // What the last fit was made for besides the screen size: the safe
    // area, and the kept floors' shape (how many floors, which footprint;
    // the hero's floor on a tall level moves the framing, not its size).
    bool fittedForOther() const;
    void remember();

    engine::Rect safeArea_;
    KeptFloors keptShape_;
};

}  // namespace game
