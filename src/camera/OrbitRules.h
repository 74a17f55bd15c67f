// The orbit camera's arithmetic: how much more of the tower's height a zoomed
// view hides, the height limits of the pivot (widened to reach the framing's
// height, so a drag never starts with a jump), the corner distance, a drag's
// yaw and height, and the pivot height that puts the hero at the screen's
// vertical middle. Plain functions; every division is guarded so a zero
// screen, view size or pixels-per-unit keeps the previous value instead of
// making a NaN or an infinity. Must not touch the scene.
#pragma once

namespace game {

// The single-precision square root of one half: a view size over it is the
// visible height of a camera looking down at 45 degrees.
inline constexpr float kSqrtHalf = 0.70710677f;

// Orbit speeds: degrees per second of the localise turn, world units per
// second of the height moves and glides.
inline constexpr float kSpeedRotate = 60.0f;
inline constexpr float kSpeedDistance = 5.0f;

struct HeightDifferences {
    float diferenceheight = 0.0f;   // half the visible height the current view gives up against the fitted one
    float diferenceheight2 = 0.0f;  // the same with the opposite sign
};

HeightDifferences heightDifferences(float fitScreanorthographicSize, float viewSize);

// Horizontal distance from the tower's axis to a corner.
float todownCornerFor(int towerX, int towerZ);

struct HeightLimits {
    float lower = 0.0f;
    float upper = 0.0f;
};

HeightLimits heightLimits(float todownCorner, const HeightDifferences& differences, int floors);

// The limits widened just enough to hold `height` (a framing can stand the
// pivot beyond them: far above a low floor to show it near the bottom of a
// tall screen).
HeightLimits limitsReaching(const HeightLimits& limits, float height);

// The limit a height is at or beyond (the lower one tested first); false
// when it lies strictly inside.
bool limitReached(float height, const HeightLimits& limits, float& limit);
float limitHeight(float height, const HeightLimits& limits);

// A drag across the whole screen width at the fitted view size turns 180
// degrees; zoomed in, the same drag turns less.
float dragYaw(float xAngTemp, float dragX, float fitScreanorthographicSize, float viewSize, float screenWidth);
// The tower follows the finger vertically.
float dragCandidateHeight(float yAngTemp, float dragY, float pixelsPerUnit);
// Pivot height that brings a point seen at heroScreenY to the middle row of
// the screen (the screen height halved in whole pixels).
float centreHeight(float heroScreenY, int screenHeight, float pixelsPerUnit, float pivotHeight);

}  // namespace game
