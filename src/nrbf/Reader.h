// Reads one MS-NRBF message (a serialised object graph) from bytes into a
// Graph, restoring object identity: one node per object id, references
// resolved forwards and backwards. Treats every input as hostile: each
// length and count is bounded by the bytes left and by ReadLimits, and any
// fault ends the read with a message instead of a crash or an exception.
// Does not touch files, and knows nothing of the records it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "nrbf/Graph.h"

namespace nrbf {

struct ReadLimits {
    std::size_t maxStringBytes = 16u << 20;   // one string's UTF-8 bytes
    std::size_t maxMembers = 4096;            // members of one class
    std::size_t maxRank = 32;                 // .NET's own limit
    std::size_t maxElements = 32u << 20;      // all array elements of the message
    std::size_t maxNesting = 128;             // records written inside records
    std::size_t maxGraphBytes = 512u << 20;   // what the read graph may hold
};

struct ReadResult {
    bool ok = false;
    std::string error;  // empty when ok; says what is wrong and at which byte
    Graph graph;        // its root() is the message's root node when ok
};

ReadResult readGraph(const std::uint8_t* data, std::size_t size, const ReadLimits& limits = {});
ReadResult readGraph(const std::vector<std::uint8_t>& bytes, const ReadLimits& limits = {});

}  // namespace nrbf
