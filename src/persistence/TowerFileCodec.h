// The tower file's bytes, both ways. Written by the streaming writer (the
// bytes the graph path writes, without its graph); read by the streaming
// reader, and by the general graph path whenever that reader does not take
// the stream (another program's layout or sharing, or a damaged file),
// which then accepts or refuses it with its own message. Either way the
// tower must pass the consistency checks before the game may use it.
// Does not touch files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Tower.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"

namespace game {

nrbf::WriteResult encodeTowerFile(const Tower& tower);

enum class TowerReadPath { Stream, Graph };

// `path`, when given, tells which reader answered.
RecordRead<std::unique_ptr<Tower>> decodeTowerFile(const std::vector<std::uint8_t>& bytes,
                                                   TowerReadPath* path = nullptr);

}  // namespace game
