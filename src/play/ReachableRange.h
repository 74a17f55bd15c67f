// The reachable range of a hero at rest and what an arrival registers, as
// plain rules over the tower and the controller's state: which cells are
// marked (in marking order), the point visited, whether the end is reached,
// which machine buttons fit, where each machine in range is called, and the
// data half of taking a range down. The controller's showRange / cleanRange
// apply the answers to the scene; nothing here touches scene objects (the
// handles answered are for the caller to switch).
#pragma once

#include <vector>

#include "model/Coordinates.h"
#include "model/SceneHandle.h"
#include "model/Tower.h"
#include "play/MainState.h"

namespace game {

// The flood pops at most this many cells; what is still stacked stays unmarked.
inline constexpr int RangeFloodPopLimit = 10000;

enum class VisitedPoint { None, Target, Special };
enum class MachineButtons { Close, Set };

// What the hero's arrival at a cell means before its range is marked.
struct Arrival {
    VisitedPoint visited = VisitedPoint::None;
    bool endReached = false;
    MachineButtons buttons = MachineButtons::Close;
};

// Half the tower's width again on either side of the hero's route number.
std::int32_t numberWindow(const Tower& tower);

// The first unvisited point at h becomes visited and is counted: target
// points first, special points only when no target point matched. Call it
// only when the cell's gift is on show (a visited point's gift is not).
VisitedPoint registerVisit(MainState& main, const Coordinates& h);

// Sets the hint panel's shortcut flag and registers the visit (when the
// cell's gift is on show), the end and the buttons for a hero arriving at h.
Arrival registerArrival(MainState& main, const Coordinates& h, bool giftOnShow);

// Marks the cells reachable from h: appends them to `activated` in marking
// order and sets their isRangeSet. Expects a range taken down before.
void markRange(Tower& tower, std::vector<Coordinates>& activated, const Coordinates& h);

// Calls every machine with a marked stop to the one nearest h's floor (a
// tie goes to the stop marked later); a magnet's own stop never calls.
void callMachinesInRange(Tower& tower, const std::vector<Coordinates>& activated, const Coordinates& h);

// The range markers of the cells that are built and have one, in list order.
std::vector<SceneHandle> rangeMarkersOf(const Tower& tower, const std::vector<Coordinates>& cells);

// The data half of taking the range down: flags cleared, the machines'
// calls withdrawn, `activated` emptied. Answers the markers to hide.
std::vector<SceneHandle> clearRange(Tower& tower, std::vector<Coordinates>& activated);

}  // namespace game
