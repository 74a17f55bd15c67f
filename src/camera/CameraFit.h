// The fit of the play view to the tower and the screen: the whole-tower and
// the screen-width view sizes and the clip planes that go with them. Plain
// arithmetic over the footprint and the aspect ratio; must not touch a
// camera or the game state.
#pragma once

namespace game {

// Every level's footprint is 7 x 7 cells; the fit uses it while the level
// start has not made the tower yet.
inline constexpr int kTowerFootprint = 7;

struct CameraFit {
    float fitScreanorthographicSize = 0.0f;  // the footprint's diagonal fills the screen's width
    float ScreanorthographicSize = 0.0f;     // it fits the shorter side; also the view size to set
    float nearClip = 0.0f;                   // below zero, so a camera on the axis draws the whole tower
    float farClip = 0.0f;
};

// The footprint's diagonal, worked out in double and rounded to float.
float footprintDiagonal(int X, int Z);

// An aspect the fit can divide by: a zero, negative or non-finite one (a
// minimised window, a screen not yet known) counts as square, and extreme
// ones are held within 1:10000 so no size becomes zero or infinite.
float usableAspect(float aspect);

CameraFit cameraFitFor(int X, int Z, float aspect);

}  // namespace game
