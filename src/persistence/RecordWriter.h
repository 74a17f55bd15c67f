// Turns the game's save records into MS-NRBF object graphs: the tower (all
// stored members, run-time-only fields left out), the points record and the
// hero record. Every record the model shares by reference (a coordinate, a
// stop, a machine's stop list, a machine) becomes one node referenced from
// each place, so the stream keeps the sharing. Does not touch files.
#pragma once

#include "model/Tower.h"
#include "nrbf/Graph.h"
#include "persistence/SaveRecords.h"

namespace game {

nrbf::Graph towerGraph(const Tower& tower);
nrbf::Graph pointsGraph(const pointsSave& points);
nrbf::Graph heroGraph(const heroSave& hero);

}  // namespace game
