// The rules of the hero's moves as plain functions over the tower: where a
// cell puts the hero (with the lift on stairs), one frame of walking a road
// or of a straight move, the arrival distances, which way the hero faces,
// its gentle pulse, which cabin it boards when the scene starts, and from
// which sides it can be seen after an arrival. No engine here: the Hero
// component applies these answers to its scene object.
#pragma once

#include <cstdint>
#include <optional>
#include <stack>
#include <vector>

#include "model/Coordinates.h"
#include "model/SceneHandle.h"
#include "model/Tower.h"
#include "model/VisibleFromMap.h"

namespace game {

// The road being walked; top = the next cell.
using HeroRoad = std::stack<Coordinates, std::vector<Coordinates>>;

namespace hero_rules {

// How close the hero must come to finish each kind of leg.
inline constexpr float WaypointReach = 0.25f;      // a cell in the middle of a road
inline constexpr float LastWaypointReach = 0.01f;  // the road's last cell
inline constexpr float LiveTargetReach = 0.1f;     // a live object, no road
inline constexpr float CellTargetReach = 0.01f;    // a cell a machine sends the hero to
// Size pulse: 0.9 to 1.0 and back every 2 seconds.
inline constexpr float PulseLow = 0.9f;
inline constexpr float PulseSpan = 0.1f;
inline constexpr double PulsePeriod = 2.0;

float distance(const GameVector& a, const GameVector& b);
GameVector plus(const GameVector& a, const GameVector& b);
// Moves `from` towards `to` by at most `maxDistance`, never past it.
GameVector moveTowards(const GameVector& from, const GameVector& to, float maxDistance);

// Whether the cell lies in the tower and carries stairs.
bool isStairsCell(const Tower& tower, const Coordinates& c);
// The world position the hero walks to for a road cell: the cell's position,
// lifted on a stairs cell.
GameVector waypointOf(const Tower& tower, const Coordinates& c, const GameVector& stairsLift);
// Where the hero stands when it ends a move on an object of cell c placed at
// `objectPosition` (lifted on stairs); none when c is outside the tower or
// not a cell the hero can stand in.
std::optional<GameVector> standingPosition(const Tower& tower, const Coordinates& c, const GameVector& objectPosition,
                                           const GameVector& stairsLift);

// One frame of walking a road.
struct RoadStep {
    GameVector position;             // the hero's position after the frame
    std::optional<GameVector> look;  // the waypoint walked to, when the hero moved
    bool moved = false;
};
// Skips an unbuilt top cell, pops the top once the hero is close enough to
// it, or moves the hero towards it by `maxStep`. Never pops an empty road.
RoadStep walkRoad(const Tower& tower, HeroRoad& road, const GameVector& hero, const GameVector& stairsLift,
                  float maxStep);

// Whether a rested hero should follow its object to a new place: the object
// moved since the hero last took its position, and it is not a stairs cell
// (there the hero stands lifted above the object).
bool followsObject(const Tower& tower, const Coordinates& objectCell, const GameVector& objectPosition,
                   const GameVector& lastTaken);

// The turn about the vertical axis, in degrees, that points the hero's face
// (its local -Z) at `look` on its own height; none when `look` stands on the
// hero's own vertical line (it keeps the way it faces).
std::optional<float> facingYawDegrees(const GameVector& hero, const GameVector& look);

// The hero's scale on each axis at the running time.
float pulseScale(double runningTime);

// The cabin of the elevator machine whose stop is cell c (not a ladder);
// none when c holds no machine or the machine's cabin is not placed.
// A magnet stop boards nothing when `magnetStopsBoard` is false.
SceneHandle cabinAtStop(const Tower& tower, const Coordinates& c, bool magnetStopsBoard);
// The cabin the hero boards when its scene starts: on a hero just put on
// the start cell, the start machine's cabin; on one restored from the hero
// file, the cabin of the machine at its cell unless that is a magnet stop.
SceneHandle cabinToBoardAtStart(const Tower& tower, const Coordinates& heroCell, bool placedOnStart);

// The sides the hero at cell c can be seen from: a covering cell on a floor
// above c hides the sides towards it (a diagonal one hides two); one
// straight above hides none.
VisibleFromMap heroVisibleFrom(const Tower& tower, const Coordinates& c);

}  // namespace hero_rules
}  // namespace game
