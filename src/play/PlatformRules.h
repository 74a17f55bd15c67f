// The horizontal platform's rules as plain functions: the cells its bridge
// panels stand in, whether the hero is on its track, and one frame of the
// bridge growing out while the hero is on the track and shrinking away when
// the hero leaves (with the sounds that go with it). No engine: the
// component reads the panels' scales, calls these and applies the answer.
#pragma once

#include <optional>
#include <vector>

#include "model/Tower.h"

namespace game {

// How fast a panel's scale moves towards its goal, per second of frame time.
inline constexpr float BridgeSpeed = 2.5f;
// A shrinking panel below this width counts as gone.
inline constexpr float BridgeGoneWidth = 0.1f;

// The panels' cells, strictly between the two ends, in increasing order,
// on start's floor: along z when both ends share x, else along x. Cells
// outside the tower are left out, so a run is never longer than the tower
// is wide or deep.
struct BridgeRun {
    bool alongZ = false;
    std::vector<Coordinates> cells;
};
BridgeRun bridgeRun(const Tower& tower, const Coordinates& start, const Coordinates& stop);

// A freshly laid panel: flat and of no width across the run.
GameVector laidScale(bool alongZ);

// The cell of the machine's default stop, or none when the record lacks it.
std::optional<Coordinates> defaultStopCell(const ElevatorControl& machine);

// The hero stands on the track of the platform whose default stop is at
// defaultPanelc: the hero's cell belongs to that platform's run and is not
// its far end.
bool heroOnTrack(const Tower& tower, const Coordinates& hero, const Coordinates& defaultPanelc);

// One step of every panel towards full size. True when a panel already
// stood at full width and depth before the step, and when there is no panel
// at all: an empty bridge is out at once.
bool growStep(std::vector<GameVector>& scales, float frameTime);
// One step of every panel towards no width. True when a panel is then
// narrower than BridgeGoneWidth, and when there is no panel at all: an
// empty bridge is gone at once.
bool shrinkStep(std::vector<GameVector>& scales, bool alongZ, float frameTime);

struct BridgeState {
    bool scaledUp = false;     // grown out completely (also: must shrink now)
    bool scaledDown = true;    // shrunk away completely
    bool Visible = false;      // the panels are active
    bool showPlatform = false; // the hero is on the track
};

// What the scene must do after one frame, in this order.
struct BridgeFrame {
    bool restartGrowSound = false;  // LaserSound off and on again
    bool stopGrowSound = false;     // LaserSound off
    bool startBackSound = false;    // LaserSoundBack on, when it is off
    bool stopBackSound = false;     // LaserSoundBack off
    bool switchOff = false;         // deactivate the platform's own object
    // The panels' activation follows state.Visible when it changed.
};

// One frame of the platform: updates the state and the panels' scales.
// Once the bridge has shrunk away it no longer needs to shrink (scaledUp
// false), so a finished platform leaves the shared shrinking sound alone
// while another platform is using it.
BridgeFrame bridgeFrame(BridgeState& state, std::vector<GameVector>& scales, bool alongZ, bool onTrack,
                        bool markerActive, float frameTime);

}  // namespace game
