// The zoom rules: one zoom step over the current view size and the two
// reference sizes, the increment of a two-finger pinch and of the wheel,
// and the widening of the view while the camera localises the hero. Plain
// arithmetic; must not read input or touch a camera.
#pragma once

namespace game {

// A screen point in pixels (lower-left origin).
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct ZoomStep {
    bool changes = false;  // the view size is set to `size`
    float size = 0.0f;
    bool zoomed = false;   // the player has zoomed (Main.zoom)
};

// Never takes the view size to 1 or below nor past the whole-tower size; a
// step past it stops there, unless it would also end at or below the fit.
ZoomStep zoomStep(float current, float increment, float ScreanorthographicSize, float fitScreanorthographicSize);

// Spreading two fingers gives a positive increment (zoom in): 100 pixels
// further apart make 1 unit. Each touch's previous position is its position
// minus this frame's movement.
float pinchIncrement(ScreenPoint a, ScreenPoint aMoved, ScreenPoint b, ScreenPoint bMoved);

// The wheel axis moves by this much per wheel step (notch).
inline constexpr float kScrollAxisPerStep = 0.1f;
float wheelIncrement(float wheelSteps);

struct LocaliseZoom {
    float size = 0.0f;
    bool done = false;  // the view has reached the whole-tower size
};

// One frame of widening the view towards the whole-tower size at 2 units
// per second; a view larger than it is cut to it at once. Without a fitted
// size (0 or less) the step ends and leaves the view as it is.
LocaliseZoom localiseZoomStep(float current, float ScreanorthographicSize, float deltaTime);

}  // namespace game
