// The play view's framing inputs (see the header).
#include "camera/PlayFraming.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "camera/CameraFit.h"
#include "camera/LocaliseYaw.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/ControlPanelLayout.h"
#include "play/Main.h"

namespace game {

namespace {

// Whole pixels, as the control panel rounds the safe area for its layout.
std::int32_t pixels(float v) { return std::int32_t(std::lround(v)); }

FramingRect framingRect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// Without a tower or a hero position the cell stays 0, 0, so a corner can still be chosen from the
// default footprint and the controller's visibility sides.
int cornerYaw(const Main& main) {
    const int towerX = main.tower ? main.tower->X : kTowerFootprint;
    const int towerZ = main.tower ? main.tower->Z : kTowerFootprint;
    int x = 0;
    int z = 0;
    if (main.tower && main.tower->heroPosition) {
        x = main.tower->heroPosition->X;
        z = main.tower->heroPosition->Z;
    }
    return localiseYaw(main.heroVisibleFrom, heroQuadrants(towerX, towerZ, x, z));
}

}  // namespace

// The layout is computed from the safe area's size alone, in whole pixels. Its origin enters
// through panel, which keeps the unrounded values, so a safe area starting at y 40 carries that
// offset into the placement of each button.
std::vector<FramingRect> inGameControlRects(const engine::Rect& safeArea) {
    const ControlPanelLayout layout = controlPanelLayout(pixels(safeArea.width), pixels(safeArea.height));
    const PixelRect panel{safeArea.x, safeArea.y, safeArea.width, safeArea.height};
    std::vector<FramingRect> rects;
    for (CornerButtonKind kind : CornerButtonKinds)
        rects.push_back(framingRect(placedRect(cornerButtonPlacement(layout, kind), panel)));
    for (MachineButtonKind kind : MachineButtonKinds)
        rects.push_back(framingRect(placedRect(machineButtonPlacement(layout, kind), panel)));
    return rects;
}

// A tower without a hero position counts the hero as on floor 0, so the framing can be asked for
// before the hero is placed.
KeptFloors keptFloorsOf(const Main& main) {
    if (!main.tower) return keptFloors(kTowerFootprint, kTowerFootprint, 1, 0);
    const int heroFloor = main.tower->heroPosition ? main.tower->heroPosition->Y : 0;
    return keptFloors(main.tower->X, main.tower->Z, main.tower->Y, heroFloor);
}

FramingInput playFramingInput(const engine::Engine& engine, const Main& main, const engine::Camera& camera) {
    const engine::Screen& screen = engine.screen();
    FramingInput input;
    input.screenWidth = static_cast<float>(screen.width());
    input.screenHeight = static_cast<float>(screen.height());
    const engine::Rect& safe = screen.safeArea();
    input.safeArea = {safe.x, safe.y, safe.width, safe.height};
    input.controls = inGameControlRects(safe);
    // Framed for the corner the view button turns to: the corners' bounds
    // are the widest of any yaw, so the framing holds at every other one.
    input.yawDegrees = static_cast<float>(cornerYaw(main));
    // The clamp keeps a forward vector whose length has drifted just past 1 from making asin
    // return NaN. A forward y of -0.7071 becomes 0.7071 and a pitch of about 45 degrees; looking
    // down is positive.
    const float down = std::clamp(-camera.gameObject()->transform().forward().y, -1.0f, 1.0f);
    input.pitchDegrees = std::asin(down) * 180.0f / 3.14159265358979f;
    input.floors = keptFloorsOf(main);
    return input;
}

// Gathers its input afresh on each call and stores nothing. The result can report that nothing
// fits, so check fits before using the view size, as CameraSize does.
Framing playFraming(const engine::Engine& engine, const Main& main, const engine::Camera& camera) {
    return frameFloors(playFramingInput(engine, main, camera));
}

}  // namespace game
