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

#include <memory>
#include <string>

#include "model/Tower.h"
#include "nrbf/Graph.h"
#include "persistence/SaveRecords.h"

namespace game {

// More cells than any playable level holds; a bigger grid is not a tower of
// ours and would only cost memory.
inline constexpr std::size_t MaxTowerCells = 1'000'000;
// The highest level number a hero file may name (its next level still fits
// MaxTowerCells at 7 x 7 cells a floor).
inline constexpr std::int32_t MaxLevelNumber = 20'000;

template <class T>
struct RecordRead {
    bool ok = false;
    std::string error;  // empty when ok
    T record{};
};

RecordRead<std::unique_ptr<Tower>> readTowerRecord(const nrbf::Node* root);
RecordRead<pointsSave> readPointsRecord(const nrbf::Node* root);
RecordRead<heroSave> readHeroRecord(const nrbf::Node* root);

}  // namespace game
