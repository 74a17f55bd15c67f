// Writes an object graph as one MS-NRBF message, the way .NET's
// BinaryFormatter does: the root first, then every referenced object as a
// record of its own in the order it was first met, strings and inline
// (value-type) objects in place; a node met again becomes a reference to its
// first record; class metadata is written once per class and reused.
// Does not touch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "nrbf/Graph.h"

namespace nrbf {

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok
    std::vector<std::uint8_t> bytes;
};

// `expectedBytes` sets room aside for the message up front, so the buffer
// is not copied as it grows.
WriteResult writeGraph(const Node* root, std::size_t expectedBytes = 0);
// A graph's message is about as large as what its nodes hold.
inline WriteResult writeGraph(const Graph& graph) { return writeGraph(graph.root(), graph.bytesUsed()); }

}  // namespace nrbf
