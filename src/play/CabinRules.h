// An elevator cabin's motion as plain data: the shaft it serves (from its
// highest stop below any magnet down to its lowest stop), where it rests at
// one of its stops, and one frame of motion: a called cabin travels to its floor at 4 units per second and
// reports arrival once, an idle one shuttles slowly along its shaft while
// the hero is near. The component applies the answer to its object. No
// engine here.
#pragma once

#include <cstdint>
#include <optional>

#include "model/Tower.h"

namespace game {

inline constexpr float CabinCallSpeed = 4.0f;   // units per second
inline constexpr float CabinIdleSpeed = 0.5f;   // units per second
inline constexpr float CabinReach = 0.01f;      // closer than this is there
inline constexpr float CabinIdleFloors = 2.0f;  // the hero this near the shaft keeps it shuttling

struct CabinSpan {
    bool valid = false;
    std::int32_t firstY = 0;  // the highest stop the cabin rises to (never into a magnet)
    std::int32_t lastY = 0;   // the lowest stop
    Coordinates defaultPositionC;
    Coordinates defaultPanelc;  // the default stop's cell, holding the call state
};

// Invalid when the machine has no stops or no default position.
CabinSpan cabinSpan(const Tower& tower, const ElevatorControl& machine);

struct Cabin {
    GameVector position;  // where the cabin stands now
    GameVector defaultPosition;
    GameVector maxPosition;
    GameVector minPosition;
    GameVector targetNow;
    GameVector targetUP;
    GameVector targetDOWN;
    std::int32_t stopY = 0;
    Coordinates defaultPanelc;
};

// The cabin standing at p when it starts: its shaft through p's x and z,
// heading down first.
Cabin cabinAtStart(const CabinSpan& span, const GameVector& p);

// Where the cabin standing at p rests at the stop `stop`: at that stop's
// floor in its own shaft. None when the stop lies outside the shaft (another
// column, or a floor the cabin never reaches, such as a magnet above it).
std::optional<GameVector> cabinRestingAt(const CabinSpan& span, const GameVector& p, const Coordinates& stop);

enum class CabinEvent { None, Moved, Arrived };

struct CabinFrame {
    CabinEvent event = CabinEvent::None;
    // Arrived at the floor where the hero stands, in the cabin's column.
    bool heroArrived = false;
};

// One frame of dt seconds. M is the default-stop control (may be null),
// heroCell the hero's cell (null when unknown). Moves cabin.position,
// writes M.onTarget (set on arrival, cleared on every move) and the
// cabin's stopY and targetNow.
CabinFrame cabinFrame(Cabin& cabin, ElevatorControl* M, const Coordinates* heroCell, float dt);

// The floor a cabin at this height stands on.
inline std::int32_t cabinFloor(const GameVector& p) { return Tower::toNearestY(p.y); }

}  // namespace game
