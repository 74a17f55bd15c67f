// Assembles the stop cells that cell decoding marked into machines: splits
// them by column and continuous shaft, types every stop with its up and down
// permissions, fills the tower's StationaryElevators and
// DefaultElevatorStarts, and gives every stop cell its per-stop view
// (ElevatorPanel). Pure data; horizontal platforms are the generator's.
#pragma once

#include "model/Tower.h"

namespace game {

// Precondition: tower.ElevatorControls holds one control per stop cell in
// grid order (floor, x, z), each naming its cell. Replaces the two machine
// lists; ElevatorControls itself is only read.
void elevatorMachine(Tower& tower);

}  // namespace game
