// What a tap means, as plain rules: whether a press is a tap (it moved less
// than the tolerance on both screen axes), whether a tapped cell may send the
// hero there (in the range, not the hero's own cell, and at a cabin stop only
// while the cabin stands there), and what a range marker shows (red or green
// at a cabin stop, a direction arrow at a platform's start). No engine: the
// tap selection and the marker components apply the answers.
#pragma once

#include <memory>
#include <string>

#include "model/Coordinates.h"
#include "model/Elevator.h"
#include "model/Tower.h"

namespace game {

// Screen pixels, per axis, that a press may move and still be a tap.
inline constexpr float DefaultDropTolerance = 5.0f;

struct PressPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Strictly less than the tolerance on both axes.
bool isTap(const PressPoint& down, const PressPoint& up, float tolerance);

// Stop types without a cabin: the hero walks onto them as onto any cell.
bool isStopWithoutCabin(const std::string& elevatorType);

// The stop of the machine at this cell (its ElevatorStops[thisNrInElevatorStops]), or null.
std::shared_ptr<ElevatorStop> ownStop(const ElevatorControl& control);

// A cell whose marker follows a cabin: an elevator road stop, not a ladder,
// with a machine. Null when the cell is none.
std::shared_ptr<ElevatorStop> cabinStopAt(const Tower& tower, const Coordinates& cell);

// Whether a tap on this cell orders the hero there.
bool maySelectCell(const Tower& tower, const Coordinates& cell);

// What a range marker at this cell is: its stop, when it waits for a
// cabin (red until the cabin stands there); the machine's default position;
// and whether it owns a platform's direction arrow.
struct MarkerSetup {
    std::shared_ptr<ElevatorStop> thisES;
    CoordinatesRef thisED;
    bool followsCabin = false;
    bool isOnArrow = false;
};
MarkerSetup markerSetupFor(const Tower& tower, const Coordinates& cell);

// The cabin stands at this stop: the control in the cell at `defaultCell`
// is called to the stop's floor and has arrived.
bool cabinStandsAt(const Tower& tower, const CoordinatesRef& defaultCell, const ElevatorStop& stop);

}  // namespace game
