// The road over the marked cells from the hero's cell to a chosen one: a
// depth-first flood (last in, first out) that labels every reached cell
// with its depth, then a walk back from the chosen cell along falling
// labels. It moves only between face neighbours whose isRangeSet is set and
// looks at nothing else; the road is as long as the chosen cell's label,
// which need not be the shortest. Plain rule over the tower; no engine.
#pragma once

#include <stack>
#include <vector>

#include "model/Coordinates.h"
#include "model/Tower.h"

namespace game {

// Top: `from`, then the cells in walking order, bottom: `to`. Empty when no
// road was found (also when `to` is `from`).
using RoadStack = std::stack<Coordinates, std::vector<Coordinates>>;

// The flood stops once its pop counter passes this; the walk back takes at
// most RoadWalkBackLimit neighbour searches.
inline constexpr int RoadSearchLimit = 10000;
inline constexpr int RoadWalkBackLimit = 10001;

RoadStack findRoad(const Tower& tower, const Coordinates& from, const Coordinates& to);

}  // namespace game
