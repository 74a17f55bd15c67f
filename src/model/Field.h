// One cell of the tower grid. Plain data; the field order is part of the
// save-file layout. The scene-object handles, isDrawed and isRangeSet are run
// time only. Must not hold behaviour: the generator, builder and play own the
// rules that change it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Elevator.h"
#include "model/Function.h"
#include "model/ObjectToDraw.h"
#include "model/SceneHandle.h"
#include "model/VisibleFromMap.h"

namespace game {

struct Field {
    bool isDrawed = false;    // run time only
    bool isRangeSet = false;  // run time only
    SceneHandle flowerObject = NoSceneObject;
    SceneHandle flowerObject2 = NoSceneObject;
    SceneHandle gift = NoSceneObject;
    SceneHandle magnes = NoSceneObject;
    SceneHandle range = NoSceneObject;
    SceneHandle hint = NoSceneObject;
    bool draw = true;
    ElevatorControlRef ElevatorPanel;    // empty: no vertical machine here
    ElevatorControlRef HorizontalPanel;  // empty: no platform here
    std::vector<ObjectToDraw> ObjectsToDraw;
    bool Forbiddenzone = false;
    Function SpecialFunction;
    std::int32_t Road = 0;
    bool isTransit = false;
    std::int32_t Number = -1;
    std::int32_t SourceNnumber = -1;
    std::int32_t CorrectWay = 0;
    VisibleFromMap VisibleFrom;
    std::vector<std::int32_t> flower;
    std::vector<std::int32_t> flower2;
};

}  // namespace game
