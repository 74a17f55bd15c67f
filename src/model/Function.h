// The special-function flags of one cell. Plain data; the field order is part
// of the save-file layout. The four coordinate fields are values: nothing in
// the game shares them with another record (they are read by position only),
// so a cell pays no heap allocation for them.
#pragma once

#include "model/Coordinates.h"

namespace game {

struct Function {
    bool isNearToElevatorStop = false;
    bool funcRiverStart = false;
    bool funcRiverEnd = false;
    bool ShortSTARTelevator = false;
    Coordinates ShortSTARTCoordinatesElevator;
    bool ShortENDelevator = false;
    Coordinates ShortENDCoordinatesElevator;
    bool ShortSTARTplatform = false;
    Coordinates ShortSTARTCoordinatesPlatform;
    bool ShortENDPlatform = false;
    Coordinates ShortENDCoordinatesPlatform;
    bool isStairs = false;
    bool drabina = false;
    bool ElevatorRoad = false;
    bool ElevatorStop = false;
    bool ElevatorStopWidmo = false;
    bool SHORT = false;
    bool BRICK = false;
    bool TOP = false;
    bool END = false;
    bool START = false;

    // True when no route-level flag (shortcut end or segment, brick, dead end,
    // end, start) is set; decoration and machine-part flags do not count.
    bool isAllFunctionFalse() const {
        return !ShortSTARTelevator && !ShortENDelevator && !ShortSTARTplatform && !ShortENDPlatform && !SHORT &&
               !BRICK && !TOP && !END && !START;
    }
};

}  // namespace game
