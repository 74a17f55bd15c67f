// The fuzzer's structure-aware mutation of one save file: the file is read
// as an MS-NRBF object graph, a few values inside its records are changed
// (integers towards the edges and the tower's sizes, booleans, single
// floats, strings, the length of a list or stack, a reference to another
// record or to null, the tower's size with its grid) and the graph is
// written again. The result is still a valid MS-NRBF message, so it gets
// past the reader into the game's own checks. Knows the .NET collection
// members and the tower's size members, nothing else of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

#include "SaveFileSet.h"

namespace towerfuzz {

// Null when the bytes do not read as a graph, or the changed graph cannot
// be written or is longer than maxBytes: the caller then mutates bytes.
std::optional<Bytes> mutateGraph(const Bytes& file, std::minstd_rand& random, std::size_t maxBytes);

}  // namespace towerfuzz
