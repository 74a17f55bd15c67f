// Cell decoding: translates a freshly generated tower into the ordered piece
// list of every cell, marks the elevator stops and the cells beside them,
// has the machines assembled and chooses the plants of the end cell and the
// points. Runs once per generated level; touches no scene object, and draws
// only from the tower's shared random source, so one tape gives one result.
#pragma once

#include "construction/Decoration.h"
#include "model/Tower.h"

namespace game {

// Precondition: the generator has finished and ElevatorControls is empty.
void decodeWhatToDraw(Tower& tower, const DecorationCatalogue& catalogue);

}  // namespace game
