// Turns an MS-NRBF object graph back into the game's save records, checking
// every class name, member and member type on the way (members are found by
// name, as .NET's reader does, so their order does not matter). A node the
// graph shares becomes one shared model record again. A List member stored
// as null, as .NET writes a list field never assigned, reads as an empty
// list (a machine's stop list, which may be unset, stays unset); a null
// where a record or a list entry must be is refused. Any mismatch ends the
// read with a message naming the class and member; nothing is half-read
// into the caller's records. Does not touch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/Tower.h"
#include "nrbf/Graph.h"
#include "persistence/SaveRecords.h"

namespace game {

// More cells than any playable level holds; a bigger grid is not a tower of
// ours and would only cost memory.
inline constexpr std::size_t MaxTowerCells = 1'000'000;
// The highest level the game builds, and the most floors a tower file may
// have: its own tower file must read back on either read path. Level
// 10,000 writes 284 MB (MaxTowerFileBytes is 512 MiB) and its read graph
// stays under the graph reader's budget, which a level between 12,000 and
// 14,000 passes. A hero file naming a higher level, or a taller tower, is
// not ours.
inline constexpr std::int32_t MaxLevelNumber = 10'000;
// What reading one tower may copy out of its texts, Int32 arrays and lists
// (counted as the model's own items). A text, array or list that many
// records share is copied for each of them, so a small hostile file could
// otherwise make the reader allocate without end. Twice the file's size
// and 1 MiB more is far beyond what any tower copies (level 1000 copies
// about 8 MB out of a 28 MB file, level 1 some 5 KB out of 37 KB), and
// keeps a small file's copies small; MaxRecordCopyBytes when the file's
// size is not known.
std::size_t towerCopyBudget(std::size_t fileBytes);
inline constexpr std::size_t MaxRecordCopyBytes = 256u << 20;

template <class T>
struct RecordRead {
    bool ok = false;
    std::string error;  // empty when ok
    T record{};
};

RecordRead<std::unique_ptr<Tower>> readTowerRecord(const nrbf::Node* root, std::size_t copyBudget = MaxRecordCopyBytes);
RecordRead<pointsSave> readPointsRecord(const nrbf::Node* root);
RecordRead<heroSave> readHeroRecord(const nrbf::Node* root);

}  // namespace game
