// Writes the tower record straight to the bytes of the tower file, without
// an object graph in between: the same records with the same ids, class
// records, sharing and order as the graph path (towerGraph, then
// nrbf::writeGraph), byte for byte. That order is .NET's: the root first,
// then every object in the order it was first referred to, strings and
// dictionary pairs in place, a record met again written as a reference.
// Does not touch files; the points and hero files keep the graph path.
#pragma once

#include <cstddef>

#include "model/Tower.h"
#include "nrbf/Writer.h"

namespace game {

// `expectedBytes` sets room aside up front (0: a guess from the tower's size).
nrbf::WriteResult writeTowerStream(const Tower& tower, std::size_t expectedBytes = 0);

}  // namespace game
