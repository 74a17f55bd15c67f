// Reads the tower file's bytes straight into a Tower, without an object
// graph in between, for a stream laid out the way our writer and .NET's
// formatter lay a tower out: every object's record after the first
// reference to it, strings and dictionary pairs in place, the class records
// exactly as the tower's classes declare their members (in our library or
// any other one). It checks what the general reader and the record mapping
// check (each record's class, members and types, every id, reference,
// index, count and length, within the same limits and the same memory
// budget, nrbf::readBudget, against which it counts, each apart, what it
// makes and what the graph path would make of the same bytes) and answers
// "not a stream I expect" for anything else, sound or not, so that the
// caller can hand those bytes to the general path, which then accepts or
// refuses them with its own message. Whatever it reads, that path reads the
// same.
// The bytes may lie in memory whole or come in chunks from a source (a file
// read as it is parsed): either way the reader answers alike, holding no
// more of the stream than one chunk (or one string, when longer), the
// stream's strings once each and its ids' entries, in a table of pages made
// as the ids come and let go once all their records are read (what a later
// record may still name, kept apart). Runs no consistency check of the
// tower; never trusts the bytes; does not touch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/Tower.h"
#include "nrbf/Reader.h"
#include "nrbf/StreamCursor.h"

namespace game {

struct TowerStreamRead {
    std::unique_ptr<Tower> tower;  // null when the stream is not one this reader takes
    std::string unexpected;        // then what it met instead, and at which byte
};

TowerStreamRead readTowerStream(const std::uint8_t* data, std::size_t size, const nrbf::ReadLimits& limits = {});
// Reads `chunkBytes` of the source at a time; the limits and the budget
// follow from the source's size, as from the size of bytes in memory.
TowerStreamRead readTowerStream(nrbf::ByteSource& source, const nrbf::ReadLimits& limits = {},
                                std::size_t chunkBytes = nrbf::StreamCursor::DefaultChunkBytes);

}  // namespace game
