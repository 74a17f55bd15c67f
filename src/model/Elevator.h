// The machine records: one stop of an elevator, water lift, ladder or
// platform, and one machine seen from one of its stops. Plain data; the field
// order is part of the save-file layout. Every per-stop view of one machine
// shares a single stop list, and a stop's cell may be the same record as the
// view's ElevatorControlCoordinates, so both are held by shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Coordinates.h"
#include "model/SceneHandle.h"

namespace game {

struct ElevatorStop {
    SceneHandle zapadnia = NoSceneObject;            // run time only
    SceneHandle ElevatorGameObject = NoSceneObject;  // run time only
    std::string elevatorType;
    std::int32_t floorNr = 0;
    CoordinatesRef coordinates;
    bool up = false;
    bool down = false;

    ElevatorStop(std::int32_t floor, CoordinatesRef cell, bool goesUp, bool goesDown, std::string type)
        : elevatorType(std::move(type)), floorNr(floor), coordinates(std::move(cell)), up(goesUp), down(goesDown) {}
};

using ElevatorStopList = std::vector<std::shared_ptr<ElevatorStop>>;
using ElevatorStopListRef = std::shared_ptr<ElevatorStopList>;

struct ElevatorControl {
    bool onTarget = false;
    std::int32_t stopY = 0;
    bool isstopY = false;
    std::int32_t thisNrInElevatorStops = 0;
    std::int32_t defaultNrInElevatorStops = 0;
    CoordinatesRef nirestWaterPool;  // empty unless the machine starts a water run
    CoordinatesRef ElevatorControlCoordinates;
    CoordinatesRef DefaultPositionCoordinates;
    ElevatorStopListRef ElevatorStops;

    ElevatorControl(std::int32_t thisNr, CoordinatesRef controlCell, ElevatorStopListRef stops, std::int32_t defaultNr,
                    CoordinatesRef defaultCell)
        : thisNrInElevatorStops(thisNr),
          defaultNrInElevatorStops(defaultNr),
          ElevatorControlCoordinates(std::move(controlCell)),
          DefaultPositionCoordinates(std::move(defaultCell)),
          ElevatorStops(std::move(stops)) {}
};

using ElevatorControlRef = std::shared_ptr<ElevatorControl>;

}  // namespace game
