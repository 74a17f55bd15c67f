// The framing of the play view: the view size and the pivot height that show
// the floors the player must see whole, inside the screen's safe area and
// clear of the in-game controls, at any aspect from a tall phone held
// upright to a wide monitor.
//
// The rule. The kept floors are drawn as one box: the whole footprint (the
// tower is centred on its axis) from the lowest kept floor's base to the top
// of the highest kept floor. Its eight corners, projected through the
// orthographic camera at the given yaw and pitch, give its bounds on screen.
// The camera stands on the tower's axis, so the bounds are centred across
// the screen. The rule chooses the largest scale at which the bounds, kept a
// padding away from the safe area's edges and from every control, still
// reach across the safe area's middle row, and places them as near that
// middle as the controls allow (only when nothing crossing the middle fits,
// a control lying across it, the largest that fits anywhere). So the floors
// never sink to one end of a tall screen for a little more size. The scale
// is the view size, the place the pivot height. The four corner views give
// the widest and deepest bounds of any yaw, so a framing made for a corner
// holds however the player turns the camera at the same height and zoom.
//
// Plain arithmetic over plain figures; must not read the screen, the
// controls or the camera itself.
#pragma once

#include <vector>

namespace game {

// Pixels, lower-left origin.
struct FramingRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Floors lowest..highest (inclusive) of a footprint X x Z.
struct KeptFloors {
    int footprintX = 7;
    int footprintZ = 7;
    int lowest = 0;
    int highest = 0;
    bool operator==(const KeptFloors&) const = default;
};

// Levels up to this many floors are kept whole; on taller ones the hero's
// floor alone.
inline constexpr int kWholeLevelFloors = 3;

KeptFloors keptFloors(int footprintX, int footprintZ, int towerFloors, int heroFloor);

struct FramingInput {
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    FramingRect safeArea;
    std::vector<FramingRect> controls;  // what the view must stay clear of
    float yawDegrees = 0.0f;            // the pivot's yaw
    float pitchDegrees = 45.0f;         // how far the camera looks down
    KeptFloors floors;
};

struct Framing {
    bool fits = false;  // false: no scale fits (a screen of no size, a control over its middle)
    float viewSize = 0.0f;
    float centreHeight = 0.0f;  // the pivot's height
};

// The space kept between the floors' bounds and the safe area's edges or a
// control, as a share of the safe area's shorter side.
inline constexpr float kFramingPadding = 0.02f;

Framing frameFloors(const FramingInput& input);

// Where the kept floors' bounds land on screen for a view size and a pivot
// height (what the rule places; also what a check of it measures).
FramingRect projectedFloorBounds(const FramingInput& input, float viewSize, float centreHeight);

}  // namespace game
