// Keeps the background holder, a child of the main camera, just inside the
// camera's far clip plane (behind everything the tower puts in view) and
// scaled to the view size, so the pictures fill the screen at any zoom.
// Runs after the frame's updates, once the view size is settled. Must not
// switch pictures on or off.
#pragma once

#include "engine/Component.h"

namespace game {

class BackgroundPlacement : public engine::ComponentOf<BackgroundPlacement> {
public:
    // How far inside the far plane the pictures hang.
    static constexpr float InsideFarPlane = 1.0f;

    void start() override { place(); }
    void update() override {}
    void lateUpdate() override { place(); }

    void place();
};

}  // namespace game
