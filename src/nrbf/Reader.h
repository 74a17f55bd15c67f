// Reads one MS-NRBF message (a serialised object graph) from bytes into a
// Graph, restoring object identity: one node per object id, references
// resolved forwards and backwards. Treats every input as hostile: each
// length and count is bounded by the bytes left and by ReadLimits, what the
// graph holds by a budget from the input's size (readBudget), checked
// before each node is made, and any fault ends the read with a message
// instead of a crash or an exception. The reader's own tables (ids,
// references still to resolve) grow only with records actually present, a
// few bytes for each byte of input. Does not touch files, and knows
// nothing of the records it reads.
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
    std::size_t maxGraphBytes = 512u << 20;   // what the read graph may hold, whatever the input's size
    // What the read graph may hold for each byte of input, and beyond that.
    std::size_t graphBytesPerInputByte = 16;
    std::size_t graphBytesAllowance = 1u << 20;
};

// What reading `inputBytes` may hold in its graph (Graph::bytesUsed):
// graphBytesPerInputByte for each byte plus graphBytesAllowance, never more
// than maxGraphBytes. Our files' graphs hold under twice their size; 16 a
// byte leaves room for a stream of any records that each stand for their
// own entries (the widest common one, a one-byte null in a member declared
// Object, fills a 16-byte slot). Runs of nulls spread without end (five
// bytes for any number of array entries): the allowance is ample for the
// spare capacity of a small file's lists, and a file that claims millions
// of entries is refused before they are made.
std::size_t readBudget(const ReadLimits& limits, std::size_t inputBytes);

struct ReadResult {
    bool ok = false;
    std::string error;  // empty when ok; says what is wrong and at which byte
    Graph graph;        // its root() is the message's root node when ok
};

ReadResult readGraph(const std::uint8_t* data, std::size_t size, const ReadLimits& limits = {});
ReadResult readGraph(const std::vector<std::uint8_t>& bytes, const ReadLimits& limits = {});

}  // namespace nrbf
