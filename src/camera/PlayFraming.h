// The play view's framing as the camera components ask for it: gathers the
// screen and its safe area, the in-game controls' rectangles (from the
// control panel's layout rules, laid out for that safe area as the panel
// lays them out), the camera's pitch, the corner the hero is seen from and
// the floors to keep, and answers ViewFraming's view size and pivot height.
// Reads the scene and the controller only; must not move the camera or
// change its view.
#pragma once

#include <vector>

#include "camera/ViewFraming.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace game {

class Main;

// The view, hint and menu buttons and the four machine buttons, in screen
// pixels. The machine buttons count even while hidden: they show whenever
// the hero reaches a stop, and the view must not jump then.
std::vector<FramingRect> inGameControlRects(const engine::Rect& safeArea);

// The floors the framing keeps for the controller's tower and hero (one
// floor at the base while there is no tower yet).
KeptFloors keptFloorsOf(const Main& main);

FramingInput playFramingInput(const engine::Engine& engine, const Main& main, const engine::Camera& camera);
Framing playFraming(const engine::Engine& engine, const Main& main, const engine::Camera& camera);

}  // namespace game
