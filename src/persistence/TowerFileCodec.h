// The tower file's bytes, both ways. Written by the streaming writer (the
// bytes the graph path writes, without its graph); read by the streaming
// reader, and by the general graph path whenever that reader does not take
// the stream (another program's layout or sharing, or a damaged file),
// which then accepts or refuses it with its own message. Either way the
// tower must pass the consistency checks before the game may use it. The
// streaming reader takes the bytes in memory or as they come from a source
// (the file, read in chunks); only the graph path needs them all at once.
// Also the look at a file's first bytes that tells whether it may be read
// at all. Does not touch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Tower.h"
#include "nrbf/StreamCursor.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"

namespace game {

nrbf::WriteResult encodeTowerFile(const Tower& tower);

enum class TowerReadPath { Stream, Graph };

// `path`, when given, tells which reader answered.
RecordRead<std::unique_ptr<Tower>> decodeTowerFile(const std::vector<std::uint8_t>& bytes,
                                                   TowerReadPath* path = nullptr);

// The streaming reader alone, on the bytes of `source` as they come: the
// tower with the consistency checks' verdict, or nothing when that reader
// does not take the stream (then the whole file goes to decodeTowerGraph).
std::optional<RecordRead<std::unique_ptr<Tower>>> decodeTowerStream(
    nrbf::ByteSource& source, std::size_t chunkBytes = nrbf::StreamCursor::DefaultChunkBytes);
// The graph path alone.
RecordRead<std::unique_ptr<Tower>> decodeTowerGraph(const std::vector<std::uint8_t>& bytes);

// The most of a tower file's first bytes checkTowerFileHead looks at: the
// stream header and the Tower's class record and values, which our writer
// and .NET's put first, take some 1.7 KB.
inline constexpr std::size_t TowerFileHeadBytes = 64u << 10;

// Whether a tower file of `fileBytes` bytes may be read whole, from its
// first `headBytes` bytes: the first min(fileBytes, TowerFileHeadBytes) of
// them (no more is looked at; fewer, and it knows less). Answers "" when
// the file may be read (decodeTowerFile then checks it all), else why not:
// no MS-NRBF stream header of format 1.0; a root record whose class is not
// a Tower; the Tower's grid (X, Y, Z, read from its values as both readers
// read them) outside the sizes both readers accept; or a file far larger
// than any tower of that grid (more than 4 KiB a cell and 1 MiB: the
// writer's cells take about 600 bytes). Beside that last, which no tower
// the game or .NET writes comes near, it refuses only what both readers
// refuse; where the head holds a layout it does not follow (the Tower not
// first, a value it cannot step over, the grid beyond the head) it answers
// "" and leaves the file to them. The caller keeps its own cap on the
// file's size.
std::string checkTowerFileHead(const std::uint8_t* head, std::size_t headBytes, std::uint64_t fileBytes);

}  // namespace game
